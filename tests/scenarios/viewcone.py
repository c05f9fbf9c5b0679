"""The part of the view the player must see: from the race camera, the sight lines to the
player's car and to the boss and everything between them, each as wide as what it looks at,
up to the boss. Used by the scenario scripts on dumps."""
import math

CAR_RADIUS = 2.5    # the car's body with its shield
BOSS_RADIUS = 4.5   # the boss's body
MARGIN = math.radians(2.0)


def _sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def _len(a):
    return math.sqrt(sum(x * x for x in a))


def _unit(a):
    n = _len(a)
    return [x / n for x in a] if n > 1e-9 else [0.0, 0.0, 1.0]


def _angle(a, b):
    d = sum(x * y for x, y in zip(_unit(a), _unit(b)))
    return math.acos(max(-1.0, min(1.0, d)))


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def _dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cone(camera, car, boss):
    """The sight from the camera to the car and to the boss: the directions within the
    car's (at one end) or the boss's (at the other) angular size, plus a margin, of the arc
    between the two sight lines, up to the boss's distance."""
    to_car, to_boss = _sub(car, camera), _sub(boss, camera)
    r_car = math.asin(min(1.0, CAR_RADIUS / max(_len(to_car), 1e-6))) + MARGIN
    r_boss = math.asin(min(1.0, BOSS_RADIUS / max(_len(to_boss), 1e-6))) + MARGIN
    return camera, _unit(to_car), _unit(to_boss), r_car, r_boss, _len(to_boss) + BOSS_RADIUS


def box_points(box, n=4):
    """Points spread through an axis-aligned box [minx, miny, minz, maxx, maxy, maxz]."""
    lo, hi = box[0:3], box[3:6]
    steps = [i / (n - 1) for i in range(n)]
    for fx in steps:
        for fy in steps:
            for fz in steps:
                yield [lo[0] + (hi[0] - lo[0]) * fx, lo[1] + (hi[1] - lo[1]) * fy, lo[2] + (hi[2] - lo[2]) * fz]


def inside(c, point):
    apex, u, v, r_car, r_boss, length = c
    d = _sub(point, apex)
    if _len(d) < 0.5 or _len(d) > length or _dot(d, [a + b for a, b in zip(u, v)]) <= 0:
        return False
    w = _unit(d)
    arc = _angle(u, v)
    n = _cross(u, v)
    if arc < 1e-4 or _len(n) < 1e-9:
        return _angle(w, u) < max(r_car, r_boss)
    n = _unit(n)
    p = _sub(w, [x * _dot(w, n) for x in n])
    if _len(p) > 1e-9 and abs(_angle(u, p) + _angle(p, v) - arc) < 1e-4:
        t = _angle(u, p) / arc
        return math.asin(min(1.0, abs(_dot(w, n)))) < r_car + (r_boss - r_car) * t
    return _angle(w, u) < r_car or _angle(w, v) < r_boss


def blockers(dump):
    """Names of the scenery props with a part inside the cone in this dump."""
    s = dump.get("scenery", {})
    boss = dump.get("enemies", {}).get("boss")
    if "camera" not in s or not boss:
        return None
    c = cone(s["camera"], dump["player"]["position"], boss["position"])
    return [p[0] for p in s["props"] if any(inside(c, q) for q in box_points(p[1:]))]
