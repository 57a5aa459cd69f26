"""Lays out a scene or template document as the game's scene writer does (src/platform/scene/SceneWriter.cpp), so
generated files read like the scenes written by the game: two spaces a level; the file, its object lists
("objects", "children"), each object, its "components", "overrides" and "fields" one entry a line; any other list
or object on one line when it fits in 110 columns.
"""
import json
import math

LINE_WIDTH = 110
# Lists whose entries (and the entries themselves) always take a line each, and objects whose members do; an
# override that only renames stays on one line.
EXPANDED_LISTS = {"objects", "children", "components", "overrides"}
EXPANDED_OBJECTS = {"fields"}


def _expands(key, value):
    return (key in EXPANDED_LISTS and isinstance(value, list)) or (key in EXPANDED_OBJECTS and isinstance(value, dict))


def _entry_expands(entry):
    return isinstance(entry, dict) and set(entry) != {"path", "name"}


def _scalar(v):
    if isinstance(v, bool) or v is None:
        return json.dumps(v)
    if isinstance(v, float):
        if not math.isfinite(v):
            raise ValueError("a scene file holds finite numbers only, not %r" % v)
        if v == int(v) and abs(v) < 1e15:
            return str(int(v))  # 1.0 as 1, -0.0 as 0
        return repr(v)
    if isinstance(v, int):
        return str(v)
    return json.dumps(v, ensure_ascii=False)


def _inline(v):
    if isinstance(v, list):
        return "[" + ", ".join(_inline(x) for x in v) + "]"
    if isinstance(v, dict):
        return "{" + ", ".join(json.dumps(k, ensure_ascii=False) + ": " + _inline(x) for k, x in v.items()) + "}"
    return _scalar(v)


def _has_expanded(v, expanded):
    if expanded:
        return True
    if isinstance(v, list):
        return any(_has_expanded(x, False) for x in v)
    if isinstance(v, dict):
        return any(_has_expanded(x, _expands(k, x) and len(x) > 0) for k, x in v.items())
    return False


def _print(v, indent, lead, expanded, out):
    if not isinstance(v, (list, dict)) or not v:
        out.append(_inline(v))
        return
    if not _has_expanded(v, expanded):
        line = _inline(v)
        if indent + lead + len(line) <= LINE_WIDTH:
            out.append(line)
            return
    pad = " " * (indent + 2)
    if isinstance(v, list):
        out.append("[\n")
        for i, x in enumerate(v):
            out.append(pad)
            _print(x, indent + 2, 0, expanded and _entry_expands(x), out)
            out.append(",\n" if i + 1 < len(v) else "\n")
        out.append(" " * indent + "]")
    else:
        out.append("{\n")
        items = list(v.items())
        for i, (k, x) in enumerate(items):
            key = json.dumps(k, ensure_ascii=False) + ": "
            out.append(pad + key)
            _print(x, indent + 2, len(key), _expands(k, x), out)
            out.append(",\n" if i + 1 < len(items) else "\n")
        out.append(" " * indent + "}")


def dumps(doc):
    """The document's text, ending in a newline."""
    out = []
    _print(doc, 0, 0, True, out)
    return "".join(out) + "\n"
