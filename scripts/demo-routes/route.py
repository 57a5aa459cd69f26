"""Writes a place's demo input script from a list of waypoints and presses.

A route is planned one leg at a time: each walk is played in the real game (headless, release build) and the pet's
actual position and heading are read back before the next leg is planned, so the script stays on course however
the movement, the physics or the place change. Times are game seconds at 60 frames a second.
"""
import json, math, os, subprocess, sys, tempfile
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
BIN = os.environ.get('BW_GAME', os.path.join(ROOT, 'build', 'release', 'app', 'brindlewick'))
WORK = tempfile.mkdtemp(prefix='demo-route-')
# The pet walks at 3 units a second and turns at 120 degrees a second with the stick full over. Headings are yaw
# degrees about +Y: 0 walks to -Z, 90 to -X (the stick's +X turns that way).
SPEED, TURN = 3.0, 120.0
# The seed the place tests play their demos with.
SEED = '11'

class Route:
    def __init__(self, scene, start, yaw=0.0, t0=2.2, header=()):
        self.scene, self.x, self.z, self.yaw, self.t = scene, start[0], start[1], yaw, t0
        self.lines = list(header)
        self.lines.append('0.50 dismiss TutorialPlayButton')

    def emit(self, t, s): self.lines.append('%.2f %s' % (t, s))
    def comment(self, s): self.lines.append('# ' + s)

    def run(self, until=None, watch=('CharController',)):
        script = '\n'.join(self.lines) + '\n%.2f quit\n' % ((until or self.t) + 0.05)
        open(os.path.join(WORK, 'route.input'), 'w').write(script)
        cmd = [BIN, '--headless', '--scene', self.scene, '--input', os.path.join(WORK, 'route.input'), '--report', os.path.join(WORK, 'route.json'),
               '--hide-log', 'w/h', '--seed', SEED]
        for w in watch: cmd += ['--watch', w]
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return json.load(open(os.path.join(WORK, 'route.json')))

    def sync(self, walk_start=None):
        r = self.run()
        w = r['watch']['CharController']
        last = w[-1]['position']
        self.x, self.z = last[0], last[2]
        if walk_start is not None:
            # heading from the walk just made
            f0 = int(round((walk_start + 0.05) * 60)) + 1; f1 = int(round((self.t - 0.1) * 60)) - 1
            if f1 - f0 < 12: f0 = f1 = -1
            p0 = [e for e in w if e['frame'] == f0]; p1 = [e for e in w if e['frame'] == f1]
            if p0 and p1:
                dx = p1[0]['position'][0] - p0[0]['position'][0]; dz = p1[0]['position'][2] - p0[0]['position'][2]
                if math.hypot(dx, dz) > 0.2:
                    self.yaw = math.degrees(math.atan2(-dx, -dz))
        return r

    def turn_to(self, yaw):
        d = (yaw - self.yaw + 180) % 360 - 180
        if abs(d) < 0.5: return
        dt = abs(d) / TURN
        self.emit(self.t, 'joystick %d 0' % (1 if d > 0 else -1))
        self.t += dt
        self.emit(self.t, 'joystick 0 0')
        self.t += 0.1
        self.yaw = yaw

    def face(self, x, z):
        self.turn_to(math.degrees(math.atan2(-(x - self.x), -(z - self.z))))

    def walk(self, dist):
        if dist <= 0.02: return
        start = self.t
        self.emit(self.t, 'joystick 0 1')
        self.t += dist / SPEED
        self.emit(self.t, 'joystick 0 0')
        self.t += 0.1
        fx, fz = self.x, self.z
        self.sync(start)
        print('  walk %.2f from (%.2f, %.2f) -> (%.2f, %.2f) yaw %.1f' % (dist, fx, fz, self.x, self.z, self.yaw), flush=True)

    def go(self, x, z, stop=0.0):
        for _ in range(2):
            self.face(x, z)
            d = math.hypot(x - self.x, z - self.z) - stop
            if d < 0.15: break
            self.walk(d)
            if math.hypot(x - self.x, z - self.z) - stop < 0.15: break

    def press(self, wait, name='ActionButton'):
        self.emit(self.t, 'press ' + name)
        self.t += wait
        px, pz = self.x, self.z
        r = self.sync()
        bad = [l['text'] for l in r['log'] if 'Cannot press' in l['text']]
        print('press at %.2f (%.2f, %.2f) yaw %.1f -> (%.2f, %.2f) %s' % (self.t - wait, px, pz, self.yaw, self.x, self.z, 'FAILED' if bad else 'ok'), flush=True)
        if bad: raise SystemExit(bad)

    def leg(self, comment, *points, press=None):
        """One leg of the plan: a comment (None for none), walks to each point in turn ((x, z) or (x, z, stopping
        short by)), and, when `press` is given, a press of the action button and that many seconds for what it sets
        off."""
        if comment is not None: self.comment(comment)
        for p in points: self.go(*p)
        if press is not None: self.press(press)

    def jump(self):
        self.emit(self.t, 'key space down'); self.emit(self.t + 0.1, 'key space up')

    def wait(self, s): self.t += s

    def raw(self, dt, s):
        self.emit(self.t, s); self.t += dt

    def write(self, scene_header):
        path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'content', 'scripts', self.scene + '.input')
        with open(path, 'w') as f: f.write(scene_header + self.script())
        return self.run()

    def finish(self, scene_header):
        """Writes the script and replays it whole, printing what the run reached; returns the run's report."""
        rep = self.write(scene_header)
        print('score', rep['score'], 'progress', rep['level_progress'], 'coins', rep['coins'], 'diamonds', rep['diamonds'])
        print('missions', [m['name'] for m in rep.get('missions', [])])
        print('reactions', rep.get('reactions'))
        print([l['text'] for l in rep['log'] if l['level'] != 'info'][:10])
        return rep

    def script(self):
        return '\n'.join(self.lines) + '\n%.2f quit\n' % (self.t + 0.5)
