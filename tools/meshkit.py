"""Low-poly mesh building for tools/gen_models.py: lofts (rings along a path), boxes, extruded
profiles and lumpy spheres, fitted into a unit cell and written as the game's model files.

A model fills the cell of the primitive it stands in for (a unit box centred on its origin), so an
object keeps its transform whether the model or the fallback box is drawn, and a limb's top end is
at y = 0.5, where the animator swings it. Triangles are wound outwards: each one is turned so its
normal points away from a reference point inside the part it belongs to."""
import json, math


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def mul(a, k): return (a[0] * k, a[1] * k, a[2] * k)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def norm(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


class Mesh:
    def __init__(self):
        self.pos = []
        self.tris = []     # (a, b, c) wound outwards
        self.flat = set()  # triangles drawn with their face normal (hard edges)

    def vertex(self, p):
        self.pos.append(tuple(float(x) for x in p))
        return len(self.pos) - 1

    def tri(self, a, b, c, inside, flat=False):
        pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
        n = cross(sub(pb, pa), sub(pc, pa))
        if dot(n, n) < 1e-14:
            return
        centre = mul(add(add(pa, pb), pc), 1 / 3)
        t = (a, b, c) if dot(n, sub(centre, inside)) >= 0 else (a, c, b)
        if flat:
            self.flat.add(len(self.tris))
        self.tris.append(t)

    def quad(self, a, b, c, d, inside, flat=False):
        self.tri(a, b, c, inside, flat)
        self.tri(a, c, d, inside, flat)

    # ------------------------------------------------------------ shapes
    def loft(self, rings, segments=10, cap_start="point", cap_end="point", flat=False):
        """Rings are (centre, u, v, ru, rv): a cross-section round centre in the plane of u and v.
        A ring of radius 0 closes the loft in a point; cap "flat" closes it with a flat disc."""
        ids = []
        for c, u, v, ru, rv in rings:
            ring = []
            for s in range(segments):
                a = 2 * math.pi * s / segments
                ring.append(self.vertex(add(c, add(mul(u, ru * math.cos(a)), mul(v, rv * math.sin(a))))))
            ids.append(ring)
        for k in range(len(rings) - 1):
            inside = mul(add(rings[k][0], rings[k + 1][0]), 0.5)
            for s in range(segments):
                t = (s + 1) % segments
                self.quad(ids[k][s], ids[k][t], ids[k + 1][t], ids[k + 1][s], inside, flat)
        for which, cap in ((0, cap_start), (-1, cap_end)):
            c = rings[which][0]
            inside = rings[1 if which == 0 else -2][0]
            ring = ids[which]
            if cap == "flat":
                ring = [self.vertex(self.pos[i]) for i in ring]
            tip = self.vertex(c)
            for s in range(segments):
                self.tri(ring[s], ring[(s + 1) % segments], tip, inside, flat or cap == "flat")
        return self

    def box(self, lo, hi, flat=True):
        inside = mul(add(lo, hi), 0.5)
        for axis in range(3):
            for side in (lo[axis], hi[axis]):
                corners = []
                for du, dv in ((0, 0), (1, 0), (1, 1), (0, 1)):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = side
                    u, v = (axis + 1) % 3, (axis + 2) % 3
                    p[u] = (lo[u], hi[u])[du]
                    p[v] = (lo[v], hi[v])[dv]
                    corners.append(self.vertex(p))
                self.quad(*corners, inside, flat)
        return self

    def extrude_x(self, profile, x0, x1, flat=True):
        """A convex profile of (z, y) points extruded from x0 to x1: side faces and two caps."""
        cz = sum(p[0] for p in profile) / len(profile)
        cy = sum(p[1] for p in profile) / len(profile)
        inside = ((x0 + x1) / 2, cy, cz)
        near = [self.vertex((x0, y, z)) for z, y in profile]
        far = [self.vertex((x1, y, z)) for z, y in profile]
        n = len(profile)
        for i in range(n):
            j = (i + 1) % n
            self.quad(near[i], near[j], far[j], far[i], inside, flat)
        for side in (near, far):
            for i in range(1, n - 1):
                self.tri(side[0], side[i], side[i + 1], inside, True)
        return self

    def lumpy_sphere(self, centre, radius, bumps, seed):
        """An icosphere subdivided once, each vertex pushed in or out a little: a low-poly crown."""
        t = (1 + math.sqrt(5)) / 2
        verts = [norm(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                   (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
        faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
                 (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
                 (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
        mids = {}
        def mid(a, b):
            key = (min(a, b), max(a, b))
            if key not in mids:
                verts.append(norm(mul(add(verts[a], verts[b]), 0.5)))
                mids[key] = len(verts) - 1
            return mids[key]
        fine = []
        for a, b, c in faces:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            fine += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        state = seed
        ids = []
        for v in verts:
            state = (state * 1103515245 + 12345) % 2147483648
            k = 1 + bumps * ((state / 2147483648) * 2 - 1)
            ids.append(self.vertex(add(centre, mul(v, radius * k))))
        for a, b, c in fine:
            self.tri(ids[a], ids[b], ids[c], centre, True)
        return self

    # ------------------------------------------------------------ finishing
    def fit(self):
        """Scales and moves the mesh to fill the unit cell [-0.5, 0.5] on every axis."""
        lo = [min(p[i] for p in self.pos) for i in range(3)]
        hi = [max(p[i] for p in self.pos) for i in range(3)]
        self.pos = [tuple((p[i] - (lo[i] + hi[i]) / 2) / max(hi[i] - lo[i], 1e-9) for i in range(3)) for p in self.pos]
        return self

    def normals_and_indices(self):
        """Smooth triangles share vertices and average their faces' normals; flat ones get their own."""
        acc = [(0.0, 0.0, 0.0)] * len(self.pos)
        for k, (a, b, c) in enumerate(self.tris):
            if k in self.flat:
                continue
            n = cross(sub(self.pos[b], self.pos[a]), sub(self.pos[c], self.pos[a]))  # area-weighted
            for i in (a, b, c):
                acc[i] = add(acc[i], n)
        positions, normals, indices, remap = [], [], [], {}
        for k, (a, b, c) in enumerate(self.tris):
            if k in self.flat:
                n = norm(cross(sub(self.pos[b], self.pos[a]), sub(self.pos[c], self.pos[a])))
                for i in (a, b, c):
                    positions.append(self.pos[i])
                    normals.append(n)
                    indices.append(len(positions) - 1)
                continue
            for i in (a, b, c):
                if i not in remap:
                    positions.append(self.pos[i])
                    normals.append(norm(acc[i]))
                    remap[i] = len(positions) - 1
                indices.append(remap[i])
        return positions, normals, indices

    def write(self, path):
        positions, normals, indices = self.normals_and_indices()
        def flat_list(vs, nd):
            out = []
            for v in vs:
                for x in v:
                    x = round(x, nd)
                    out.append(0 if x == 0 else x)
            return out
        doc = {"positions": flat_list(positions, 4), "normals": flat_list(normals, 3), "indices": indices}
        with open(path, "w") as f:
            f.write("{\"positions\": " + json.dumps(doc["positions"], separators=(",", ":")) +
                    ",\n \"normals\": " + json.dumps(doc["normals"], separators=(",", ":")) +
                    ",\n \"indices\": " + json.dumps(doc["indices"], separators=(",", ":")) + "}\n")
        return len(indices) // 3


# ---------------------------------------------------------------- ring helpers
X, Y, Z = (1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0)

def along_z(profile):
    """Rings across the Z axis from (z, y, rx, ry) tuples."""
    return [((0.0, y, z), X, Y, rx, ry) for z, y, rx, ry in profile]

def along_y(profile, lean=(0.0, 0.0)):
    """Rings across the Y axis from (y, rx, rz) tuples; lean shifts the centre by (x, z) per unit of y."""
    return [((lean[0] * y, y, lean[1] * y), X, Z, rx, rz) for y, rx, rz in profile]

def along_path(points, radii, up=Y):
    """Rings along a polyline, each facing the direction of travel there."""
    rings = []
    for i, p in enumerate(points):
        d = norm(sub(points[min(i + 1, len(points) - 1)], points[max(i - 1, 0)]))
        u = norm(cross(d, up))
        v = norm(cross(u, d))
        r = radii[i]
        rings.append((p, u, v, r, r))
    return rings
