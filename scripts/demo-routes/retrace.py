#!/usr/bin/env python3
"""Retimes a hand-written demo script so the pet keeps to the route it used to walk.

scripts/demo-routes/retrace.py SCENE TRACE [OUT]

TRACE is the report of a run of the old game on the script (`--watch CharController`), which says where the pet
was at the end of every walk. The script is replayed walk by walk in the current game (headless, release build);
where a walk now ends somewhere else (more than 8 cm off), or the pet faces another way after it, a short leg
walks and turns it back onto the old route before the script goes on, and every later line moves by the time that
leg took. Presses, jumps and waits keep their times relative to the walk before them. The result is written to OUT
(default content/scripts/SCENE.input, which is also the script read).
"""
import json, math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from route import Route, ROOT

# Stretches of a script walked anew through waypoints instead, where the old walk no longer gets through:
# (scene, first line's time, last stop's time, [(x, z) or seconds to wait, ...]); the pet ends facing the old way.
DETOURS = [
    # Deeper into the pen, so the sheep following the pet comes in clear of the gate, then out past it.
    ('Garden1', 102.13, 111.23, [(15.13, -15.9), 3.0, (15.6, -13.8), (15.5, -11.3), (15.13, -9.26)]),
]
TOLERANCE = 0.08  # metres
TURN_TOLERANCE = 4.0  # degrees


def parse(path):
    entries = []
    for line in open(path):
        line = line.rstrip('\n')
        head = line.split(' ', 1)
        try:
            entries.append([float(head[0]), head[1] if len(head) > 1 else ''])
        except ValueError:
            entries.append([None, line])
    return entries


def joystick(text):
    parts = text.split()
    if len(parts) == 3 and parts[0] == 'joystick':
        return float(parts[1]), float(parts[2])
    return None


def main():
    scene, trace = sys.argv[1], sys.argv[2]
    source = os.path.join(ROOT, 'content', 'scripts', scene + '.input')
    out_path = sys.argv[3] if len(sys.argv) > 3 else source
    entries = parse(source)
    first = next(i for i, e in enumerate(entries) if e[0] is not None)
    header = [text for _, text in entries[:first]]
    entries = entries[first:]
    old = {e['frame']: e['position'] for e in json.load(open(trace))['watch']['CharController']}

    def old_at(t):
        frame = int(round(t * 60))
        while frame not in old and frame > 0:
            frame -= 1
        return old.get(frame)

    def yaw_between(p0, p1):
        dx, dz = p1[0] - p0[0], p1[2] - p0[2]
        return math.degrees(math.atan2(-dx, -dz)) if math.hypot(dx, dz) > 0.2 else None

    r = Route(scene, (0, 0))
    shift = 0.0
    lines = []  # timed lines of the new script, as text
    walk_start = None  # original and new time of the walk in progress
    quit_line = None
    detour = None
    for t, text in entries:
        if t is None:
            lines.append(text)
            continue
        if detour is not None and t <= detour[2]:
            continue
        if detour is not None:
            detour = None
        for d in DETOURS:
            if d[0] == scene and abs(d[1] - t) < 1e-6:
                detour = d
        if detour is not None:
            # The old heading at the end of the stretch, from its last walk.
            last_walk = max(e[0] for e in entries if e[0] is not None and e[0] < detour[2] and joystick(e[1])
                            and joystick(e[1])[1] != 0)
            yaw_end = yaw_between(old_at(last_walk + 0.15), old_at(detour[2]))
            r.lines = list(lines)
            r.t = t + shift
            r.sync()
            r.comment('Round the way the old walk took.')
            for point in detour[3]:
                if isinstance(point, float):
                    r.wait(point)
                else:
                    r.go(*point)
            if yaw_end is not None:
                r.turn_to(yaw_end)
            r.sync()
            print('  %.2f-%.2f: walked round through %s, now at (%.2f, %.2f)' % (detour[1], detour[2], detour[3], r.x, r.z))
            shift = r.t - detour[2]
            lines = list(r.lines)
            walk_start = None
            continue
        if text.startswith('quit'):
            quit_line = t
            continue
        lines.append('%.2f %s' % (t + shift, text))
        axes = joystick(text)
        if axes is None:
            continue
        if axes[1] != 0:
            if walk_start is None:
                walk_start = (t, t + shift)
            continue
        if axes != (0.0, 0.0) or walk_start is None:
            continue
        # A walk just ended: compare where it ends with where it used to.
        (t0_old, t0_new), walk_start = walk_start, None
        end_old, end_new = t + 0.1, t + shift + 0.1
        p_old = old_at(end_old)
        start_old = old_at(t0_old + 0.15)
        if p_old is None:
            continue
        r.lines = list(lines)
        r.t = end_new
        rep = r.sync()
        yaw_old = yaw_between(start_old, p_old) if start_old else None
        # The heading the current game walked this leg in.
        w = {e['frame']: e['position'] for e in rep['watch']['CharController']}
        f0, f1 = int(round((t0_new + 0.15) * 60)), int(round(end_new * 60))
        yaw_new = yaw_between(w[f0], w[f1]) if f0 in w and f1 in w else None
        if yaw_new is not None:
            r.yaw = yaw_new
        off = math.hypot(p_old[0] - r.x, p_old[2] - r.z)
        if TOLERANCE < off < 0.5 and yaw_new is not None:
            # Short or long along the way it walked: stop the walk that much later or earlier.
            heading = (-math.sin(math.radians(yaw_new)), -math.cos(math.radians(yaw_new)))
            along = (p_old[0] - r.x) * heading[0] + (p_old[2] - r.z) * heading[1]
            dt = max(along / 3.0, t0_new + 0.05 - (t + shift))
            if abs(dt) > 0.01:
                stop_t = t + shift + dt
                lines[-1] = '%.2f %s' % (stop_t, text)
                r.lines = list(lines)
                r.t = stop_t + 0.1
                shift += dt
                rep = r.sync()
                print('  %.2f: %.2f m off, the walk %.2f s %s -> %.2f m' % (t, off, abs(dt), 'longer' if dt > 0 else 'shorter',
                                                                           math.hypot(p_old[0] - r.x, p_old[2] - r.z)), flush=True)
                off = math.hypot(p_old[0] - r.x, p_old[2] - r.z)
        turn_off = abs((yaw_old - r.yaw + 180) % 360 - 180) if yaw_old is not None and yaw_new is not None else 0
        if off <= TOLERANCE and turn_off <= TURN_TOLERANCE:
            continue
        before = list(r.lines)
        t_before = r.t
        r.comment('Back onto the route (%.2f m off).' % off)
        if off > TOLERANCE:
            r.go(p_old[0], p_old[2])
        if yaw_old is not None:
            r.turn_to(yaw_old)
        r.sync()
        fixed = math.hypot(p_old[0] - r.x, p_old[2] - r.z)
        if off > TOLERANCE and fixed > off * 0.7:
            print('  %.2f: %.2f m off, could not get back (%.2f); left' % (t, off, fixed), flush=True)
            r.lines, r.t = before, t_before
            continue
        print('  %.2f: %.2f m and %.0f deg off -> %.2f m, %.2f s added' % (t, off, turn_off, fixed, r.t - t_before), flush=True)
        shift += r.t - t_before
        lines = list(r.lines)
    if quit_line is not None:
        lines.append('%.2f quit' % (quit_line + shift))
    with open(out_path, 'w') as f:
        f.write('\n'.join(header + lines) + '\n')
    r.lines = [l for l in lines if not l.endswith(' quit')]
    r.t = (quit_line or 0) + shift
    rep = r.run()
    print('score', rep['score'], 'missions', len(rep.get('missions', [])), 'reactions', rep.get('reactions'))


if __name__ == '__main__':
    main()
