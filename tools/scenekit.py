"""Shared helpers of the scene generators: the JSON writer that keeps scene files readable,
object and mesh constructors for 3D scenery, and UI rectangles, images and texts."""
import json, os

WHITE = (1, 1, 1, 1)
# The in-game panels' palette, shared by the mission and the race.
NAVY = (0.09, 0.12, 0.2, 0.94)
DIM = (0.02, 0.03, 0.06, 0.6)
AMBER = (0.98, 0.74, 0.22, 1)
GREEN = (0.27, 0.72, 0.38, 1)
RED = (0.86, 0.27, 0.24, 1)
BLUE = (0.25, 0.52, 0.88, 1)
CREAM = (1, 0.95, 0.84, 1)
GOLD = (0.98, 0.8, 0.3, 1)

# ---------------------------------------------------------------- writing
def r(v, nd=3):
    if isinstance(v, float):
        v = round(v, nd)
        if v == int(v):
            return int(v)
    return v

def clean(x):
    if isinstance(x, dict):
        return {k: clean(v) for k, v in x.items()}
    if isinstance(x, list):
        return [clean(v) for v in x]
    return r(x)

def dump_obj(o, ind):
    pad = "  " * ind
    o = clean(o)
    keys = [k for k in o if k not in ("components", "children")]
    head = ", ".join(json.dumps(k) + ": " + json.dumps(o[k]) for k in keys)
    comps = o.get("components", [])
    kids = o.get("children", [])
    if not comps and not kids:
        return pad + "{" + head + "}"
    lines = [pad + "{" + head + ("," if head else "")]
    if comps:
        inner = (",\n").join(dump_comp(c, pad + "   ") for c in comps)
        lines.append(pad + ' "components": [\n' + inner + "]" + ("," if kids else ""))
    if kids:
        inner = ",\n".join(dump_obj(k, ind + 1) for k in kids)
        lines.append(pad + ' "children": [\n' + inner + "]")
    lines[-1] += "}"
    return "\n".join(lines)

def dump_comp(c, pad):
    one = json.dumps(c)
    if len(one) <= 160:
        return pad + one
    # Long components (the mission controller) read better with one field, or one record, a line.
    parts = []
    for k, v in c.items():
        if isinstance(v, list) and v and isinstance(v[0], dict):
            recs = (",\n").join(pad + "    " + json.dumps(x) for x in v)
            parts.append(pad + "  " + json.dumps(k) + ": [\n" + recs + "]")
        else:
            parts.append(pad + "  " + json.dumps(k) + ": " + json.dumps(v))
    return pad + "{\n" + ",\n".join(parts) + "}"

# Escape (and the Android back key) presses the topmost button tagged "Back"; each scene names
# the buttons that mean "back" on it.
def tag_back_buttons(o, names):
    if o.get("name") in names and "tag" not in o:
        o["tag"] = "Back"
    for c in o.get("children", []):
        tag_back_buttons(c, names)


def write_scene(path, objects, back_names=()):
    for o in objects:
        tag_back_buttons(o, back_names)
    text = '{\n  "objects": [\n' + ",\n".join(dump_obj(o, 2) for o in objects) + "\n  ]\n}\n"
    json.loads(text)
    with open(path, "w") as f:
        f.write(text)

def write_template(templates_dir, name, obj):
    with open(os.path.join(templates_dir, name + ".json"), "w") as f:
        f.write(dump_obj(obj, 0) + "\n")

# ---------------------------------------------------------------- helpers
def obj(name, pos=None, rot=None, scale=None, comps=None, kids=None, tag=None, active=None):
    o = {"name": name}
    if tag: o["tag"] = tag
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = list(pos)
    if rot is not None: o["rotation"] = list(rot)
    if scale is not None: o["scale"] = list(scale)
    if comps: o["components"] = comps
    if kids: o["children"] = kids
    return o

BOX, SPHERE, CAPSULE, CYLINDER, PLANE = 0, 1, 2, 3, 4
def mesh(prim, col): return {"type": "MeshRenderer", "primitive": prim, "color": list(col) if len(col) == 4 else list(col) + [1]}
def vis(name, prim, col, pos, scale, rot=None):
    return obj(name, pos=pos, rot=rot, scale=scale, comps=[mesh(prim, col)])
def boxcol(size, center=(0, 0, 0), **kw):
    c = {"type": "BoxCollider", "size": list(size)}
    if any(center): c["center"] = list(center)
    c.update(kw)
    return c

def shade(c, k): return [min(1, x * k) for x in c[:3]]

# ---------------------------------------------------------------- UI
def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, amax=None):
    c = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(amax or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None: c["pivot"] = list(pivot)
    return c

def full(): return rect((0, 0), (0, 0), (0, 0), amax=(1, 1))
def image(col, radius=0): 
    c = {"type": "Image", "color": list(col)}
    if radius: c["cornerRadius"] = radius
    return c
def text(s, size, col=WHITE, bold=False, align=1):
    c = {"type": "Text", "text": s, "fontSize": size, "color": list(col)}
    if bold: c["bold"] = True
    if align != 1: c["alignment"] = align
    return c
def label(name, s, size, col=WHITE, bold=False, pos=(0, 0), box=(300, 60), anchor=(0.5, 0.5), align=1):
    return obj(name, comps=[rect(anchor, pos, box), text(s, size, col, bold, align)])

# ---------------------------------------------------------------- wiring
def find(objects, path):
    """The object at a path from a root ("Canvas/StorePanel/Card"), in a scene's object list."""
    head, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == head:
            return find(o.get("children", []), rest) if rest else o
    raise KeyError(path)

def component(o, type_name):
    return next(c for c in o.get("components", []) if c.get("type") == type_name)
# A mesh renderer that draws a model from content/models; `prim` is what stands in for it when the
# model cannot be loaded (the model fills the same unit cell, so the object's scale suits both).
def shaped(name, model, col, pos, scale, rot=None, prim=BOX, kids=None):
    m = mesh(prim, col)
    m["mesh"] = model
    return obj(name, pos=pos, rot=rot, scale=scale, comps=[m], kids=kids)
