"""Helpers the model scripts share (scripts/make-props, scripts/make-animals): finding a template's parts by name,
reshaping them, adding parts built from the engine's primitives, and writing a template back in its own layout.

Parts a script adds are named with PREFIX so that it can take them out first and be run again."""
import json
import os

PREFIX = "Fx"
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def r4(v):
    if isinstance(v, float):
        r = round(v, 4)
        return int(r) if r == int(r) else r
    if isinstance(v, (list, tuple)):
        return [r4(x) for x in v]
    return v


def part(name, shape, pos, scale, color, rot=None, unlit=False, shadows=True, bevel=None):
    """A visible part: `color` is an RGB list (an inline material) or the name of a library material."""
    t = {"position": r4(pos)}
    if rot is not None:
        t["rotationEuler"] = r4(rot)
    t["scale"] = r4(scale)
    renderer = {"type": "MeshRenderer"}
    if isinstance(color, str):
        renderer["Materials"] = [color]
    else:
        material = {"Name": name, "Color": r4(list(color)) + [1]}
        if unlit:
            material["Shader"] = "Unlit"
        renderer["InlineMaterials"] = [material]
    if not shadows:
        renderer["CastShadows"] = False
    mesh = {"type": "MeshFilter", "Primitive": shape}
    if bevel is not None:
        mesh["Bevel"] = bevel
    return {"name": PREFIX + name, "transform": t, "components": [mesh, renderer]}


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        f = find(c, name)
        if f:
            return f
    return None


def find_all(o, name):
    found = [o] if o.get("name") == name else []
    for c in o.get("children", []):
        found += find_all(c, name)
    return found


def material_of(o):
    """The part's first material: a library name, or an RGB list for an inline one."""
    for c in o.get("components", []):
        if c["type"] != "MeshRenderer":
            continue
        if c.get("Materials"):
            return c["Materials"][0]
        if c.get("InlineMaterials"):
            return c["InlineMaterials"][0]["Color"][:3]
    return [0.5, 0.5, 0.5]


def color_of(o):
    m = material_of(o)
    if isinstance(m, str):
        with open(os.path.join(CONTENT, "materials", m + ".json")) as f:
            return json.load(f)["color"][:3]
    return m


def shade(c, k):
    return [min(1.0, x * k) for x in c]


def reshape(o, shape=None, pos=None, scale=None, rot=None, bevel=None):
    t = o.setdefault("transform", {})
    if pos is not None:
        t["position"] = r4(pos)
    if rot is not None:
        t["rotationEuler"] = r4(rot)
        t.pop("rotation", None)
    if scale is not None:
        t["scale"] = r4(scale)
    o["transform"] = {k: t[k] for k in ("position", "rotation", "rotationEuler", "scale") if k in t}
    for c in o.get("components", []):
        if c["type"] == "MeshFilter":
            if shape:
                c["Primitive"] = shape
                c.pop("Bevel", None)
            if bevel is not None:
                c["Bevel"] = bevel


def paint(o, color):
    """Gives a part another material: a library name or an RGB list, as `part` takes them."""
    for c in o.get("components", []):
        if c["type"] != "MeshRenderer":
            continue
        c.pop("Materials", None)
        c.pop("InlineMaterials", None)
        if isinstance(color, str):
            c["Materials"] = [color]
        else:
            c["InlineMaterials"] = [{"Name": o["name"], "Color": r4(list(color)) + [1]}]


def drop_own(o):
    if "children" in o:
        o["children"] = [c for c in o["children"] if not c.get("name", "").startswith(PREFIX)]
        for c in o["children"]:
            drop_own(c)


def add(o, *parts):
    o.setdefault("children", []).extend(parts)


def dumps(v, indent=0):
    """JSON in the templates' layout: two spaces a level, lists of numbers and one-key objects on one line."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(v, dict):
        if not v:
            return "{}"
        if len(v) == 1 and not isinstance(next(iter(v.values())), (dict, list)):
            return json.dumps(v)
        items = [inner + json.dumps(k) + ": " + dumps(x, indent + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if all(not isinstance(x, (dict, list)) for x in v):
            return "[" + ", ".join(json.dumps(x) for x in v) + "]"
        return "[\n" + ",\n".join(inner + dumps(x, indent + 1) for x in v) + "\n" + pad + "]"
    return json.dumps(v)


def rewrite(path, build):
    """Loads a template, takes out the parts added before, lets `build` change its root, and writes it back in the
    layout it had (json's own indented one stays so)."""
    with open(path) as f:
        text = f.read()
    doc = json.loads(text)
    plain = text == json.dumps(doc, indent=1) + "\n"
    root = doc["objects"][0]
    drop_own(root)
    build(root)
    with open(path, "w") as f:
        f.write((json.dumps(doc, indent=1) if plain else dumps(doc)) + "\n")
