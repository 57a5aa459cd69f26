"""One scene or template file as objects, and the JSON text the game reads, one object a line."""
import json
import os

# The game classes of the scene being written, and those of them that are in the build (all of them, unless the
# generator was asked for a platform-only scene).
GAME_CLASSES = set()
AVAILABLE = set()


__all__ = ["AVAILABLE", "use_game_classes", "has", "compact", "fmt", "emit", "write_text", "File", "ref", "comp", "add",
           "mesh", "box_collider", "part"]


# Game classes the shared builders (HUD, player root) use beside those the generator names.
SHARED_CLASSES = {"FollowPlayer"}


def use_game_classes(classes):
    classes = set(classes) | SHARED_CLASSES
    GAME_CLASSES.clear()
    GAME_CLASSES.update(classes)
    AVAILABLE.clear()
    AVAILABLE.update(classes)


def has(cls):
    return cls in AVAILABLE


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def fmt(v):
    """Rounds floats so the files stay short and stable."""
    if isinstance(v, float):
        r = round(v, 3)
        return int(r) if r == int(r) else r
    if isinstance(v, list):
        return [fmt(x) for x in v]
    if isinstance(v, dict):
        return {k: fmt(x) for k, x in v.items()}
    return v


def emit(obj, indent):
    """One object as lines: its own keys on the first line, then one line per override and component, then the
    children, each indented under it."""
    pad = " " * indent
    head = {k: v for k, v in obj.items() if k not in ("components", "children", "overrides")}
    first = pad + "{ " + compact(fmt(head))[1:-1]
    sections = []
    if obj.get("overrides"):
        sections.append(("overrides", [[pad + "    " + compact(fmt(o))] for o in obj["overrides"]]))
    if obj.get("components"):
        sections.append(("components", [[pad + "    " + compact(fmt(c))] for c in obj["components"]]))
    if obj.get("children"):
        sections.append(("children", [emit(k, indent + 4) for k in obj["children"]]))
    if not sections:
        return [first + " }"]
    lines = [first + ","]
    for si, (key, blocks) in enumerate(sections):
        lines.append(pad + '  "%s": [' % key)
        for bi, block in enumerate(blocks):
            block = list(block)
            if bi < len(blocks) - 1:
                block[-1] += ","
            lines += block
        lines[-1] += " ]" + ("," if si < len(sections) - 1 else " }")
    return lines


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class File:
    """One scene or template file: ids are local to it."""

    def __init__(self, settings=None):
        self.next_id = 1
        self.settings = settings
        self.roots = []

    def obj(self, name, parent=None, pos=None, rot=None, scale=None, tag=None, active=None, static=None,
            layer=None, comps=None, template=None, overrides=None):
        o = {"id": self.next_id}
        self.next_id += 1
        if template:
            o["template"] = template
        o["name"] = name
        if tag:
            o["tag"] = tag
        if layer:
            o["layer"] = layer
        if active is False:
            o["active"] = False
        if static:
            o["static"] = True
        t = {}
        if pos is not None:
            t["position"] = list(pos)
        if rot is not None:
            t["rotationEuler"] = list(rot)
        if scale is not None:
            t["scale"] = scale if isinstance(scale, (int, float)) else list(scale)
        if t:
            o["transform"] = t
        if overrides:
            o["overrides"] = overrides
        o["components"] = [c for c in (comps or []) if c]
        o["children"] = []
        (parent["children"] if parent is not None else self.roots).append(o)
        return o

    def text(self):
        out = ['{ "format": 1,']
        if self.settings:
            out.append('  "settings": ' + compact(self.settings) + ",")
        out.append('  "objects": [')
        for i, r in enumerate(self.roots):
            block = emit(r, 4)
            if i < len(self.roots) - 1:
                block[-1] += ","
            out += block
        out.append("  ] }")
        return "\n".join(out) + "\n"


def ref(o):
    return {"ref": o["id"]}


def comp(cls, **fields):
    """A component; game classes not yet in the build are left out (the object stays, without it)."""
    if cls in GAME_CLASSES and not has(cls):
        return None
    c = {"type": cls}
    c.update(fields)
    return c


def add(o, *components):
    o["components"] += [c for c in components if c]
    return o


def mesh(primitive, material, shadows=True):
    r = {"type": "MeshRenderer", "Materials": [material]}
    if not shadows:
        r["CastShadows"] = False
    return [{"type": "MeshFilter", "Primitive": primitive}, r]


def box_collider(size, center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": list(size)}
    if any(center):
        c["center"] = list(center)
    if trigger:
        c["isTrigger"] = True
    return c


def part(f, parent, name, primitive, material, pos, scale, rot=None, shadows=True):
    return f.obj(name, parent, pos=pos, rot=rot, scale=scale, comps=mesh(primitive, material, shadows))

