#!/usr/bin/python3
"""Writes every picture of the program as SVG (the source of truth for assets/pictures/*.svg).

Run from anywhere: /usr/bin/python3 assets/pictures/make_pictures.py
The written SVGs are committed; the build renders the committed files, not this script.

The screen is 640 x 350 pixels shown on a 4:3 display, so one pixel is 480/350 times as tall as
it is wide. Pictures are drawn in a "square" space whose y unit is 350/480 of a pixel row and
squeezed to their pixel size, so circles come out round on the screen. The machine's moving parts
are cut out of the same scene as the machine itself (same shapes, same scale, an integer pixel
offset), so each part picture matches the machine picture pixel for pixel around the moving part.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
K = 480.0 / 350.0  # square units per pixel row


def load_palette():
    pal = {}
    with open(os.path.join(HERE, "..", "palette.txt")) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].isdigit():
                pal[int(parts[0])] = parts[1].upper()
    return pal


PAL = load_palette()


def col(i):
    return PAL[i]


def yt(row):
    """Top edge, in square units, of a shape whose first pixel row is row."""
    return math.floor((row + 0.5) * K)


def yb(row):
    """Bottom edge, in square units, of a shape whose last pixel row is row."""
    return math.floor((row + 0.5) * K) + 1


def sy(row):
    """A pixel row as the nearest whole square unit (for free shapes)."""
    return int(round(row * K))


class Scene:
    """SVG elements in square units, each with its bounding box so that parts can be cut out."""

    def __init__(self):
        self.items = []

    def add(self, bbox, text):
        self.items.append((bbox, text))

    # Shapes. Coordinates are integers in square units; colours are palette indices.
    @staticmethod
    def _paint(fill, stroke, sw, extra=""):
        s = ' fill="%s"' % (col(fill) if fill is not None else "none")
        if stroke is not None:
            s += ' stroke="%s" stroke-width="%d"' % (col(stroke), sw)
        return s + extra

    def rect(self, x, y, w, h, fill, stroke=None, sw=2, rx=0):
        r = ' rx="%d"' % rx if rx else ""
        m = sw if stroke is not None else 0
        self.add((x - m, y - m, x + w + m, y + h + m),
                 '<rect x="%d" y="%d" width="%d" height="%d"%s%s/>' % (
                     x, y, w, h, r, self._paint(fill, stroke, sw)))

    def prect(self, x1, y1, x2, y2, fill):
        """Pixel-exact filled rectangle, pixel corners inclusive."""
        self.add((x1, yt(y1), x2 + 1, yb(y2)),
                 '<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (
                     x1, yt(y1), x2 - x1 + 1, yb(y2) - yt(y1), col(fill)))

    def circle(self, cx, cy, r, fill, stroke=None, sw=2):
        m = r + (sw if stroke is not None else 0)
        self.add((cx - m, cy - m, cx + m, cy + m),
                 '<circle cx="%d" cy="%d" r="%d"%s/>' % (cx, cy, r, self._paint(fill, stroke, sw)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=2, transform=""):
        m = max(rx, ry) + (sw if stroke is not None else 0)
        t = ' transform="%s"' % transform if transform else ""
        self.add((cx - m, cy - m, cx + m, cy + m),
                 '<ellipse cx="%d" cy="%d" rx="%d" ry="%d"%s%s/>' % (
                     cx, cy, rx, ry, t, self._paint(fill, stroke, sw)))

    def poly(self, pts, fill, stroke=None, sw=2, join="round"):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        m = sw if stroke is not None else 0
        self.add((min(xs) - m, min(ys) - m, max(xs) + m, max(ys) + m),
                 '<polygon points="%s"%s/>' % (
                     " ".join("%d,%d" % p for p in pts),
                     self._paint(fill, stroke, sw, ' stroke-linejoin="%s"' % join
                                 if stroke is not None else "")))

    def line(self, x1, y1, x2, y2, stroke, sw=2, cap="round"):
        m = sw
        self.add((min(x1, x2) - m, min(y1, y2) - m, max(x1, x2) + m, max(y1, y2) + m),
                 '<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="%d" '
                 'stroke-linecap="%s"/>' % (x1, y1, x2, y2, col(stroke), sw, cap))

    def path(self, d, bbox, fill=None, stroke=None, sw=2, cap="round"):
        m = sw if stroke is not None else 0
        self.add((bbox[0] - m, bbox[1] - m, bbox[2] + m, bbox[3] + m),
                 '<path d="%s"%s/>' % (d, self._paint(
                     fill, stroke, sw, ' stroke-linecap="%s" stroke-linejoin="round"' % cap
                     if stroke is not None else "")))

    def group(self, inner, transform):
        """A sub-scene under a transform; its box is taken as the given inner scene's union."""
        xs0 = min(b[0] for b, _ in inner.items)
        ys0 = min(b[1] for b, _ in inner.items)
        xs1 = max(b[2] for b, _ in inner.items)
        ys1 = max(b[3] for b, _ in inner.items)
        body = "".join(t for _, t in inner.items)
        self.add((xs0 - 60, ys0 - 60, xs1 + 60, ys1 + 60),
                 '<g transform="%s">%s</g>' % (transform, body))

    def body(self, box=None):
        out = []
        for b, t in self.items:
            if box is None or not (b[2] < box[0] or b[0] > box[2] or b[3] < box[1] or
                                   b[1] > box[3]):
                out.append(t)
        return "\n".join(out)


def svg_squeezed(scene, width, height, vw, vh):
    """A whole picture drawn in a vw x vh square-unit box, squeezed to width x height pixels."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'preserveAspectRatio="none" shape-rendering="crispEdges">\n%s\n</svg>\n' % (
                width, height, vw, vh, scene.body()))


def svg_cut(scene, x, y, w, h):
    """The pixels (x, y)-(x+w-1, y+h-1) of the 640 x 350 machine scene, as a picture of its own."""
    box = (x - 2, y * K - 2, x + w + 2, (y + h) * K + 2)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'shape-rendering="crispEdges">\n<g transform="translate(%d,%d) scale(1,%.15f)">\n%s\n'
            '</g>\n</svg>\n' % (w, h, w, h, -x, -y, 1.0 / K, scene.body(box)))


# ---------------------------------------------------------------------------------------------
# The machine
# ---------------------------------------------------------------------------------------------

LAMP_X = (531, 548, 565)
LAMP_Y = (289, 306, 323)
KEYS = {0: (400, 327, 430, 346), 1: (400, 308, 430, 327), 2: (430, 308, 462, 327),
        3: (462, 308, 495, 327), 4: (400, 290, 430, 308), 5: (430, 290, 462, 308),
        6: (462, 290, 495, 308), 7: (400, 272, 430, 290), 8: (430, 272, 462, 290),
        9: (462, 272, 495, 290)}

# Moving parts: name -> (x, y, width, height) in screen pixels.
PARTS = {
    "handle": (593, 243, 33, 57),
    "dial": (385, 236, 70, 34),
    "switch": (459, 237, 56, 34),
    "gauge": (525, 247, 48, 30),
    "stop": (583, 0, 46, 61),
    "leave": (0, 0, 46, 61),
}
PUFFS = {1: (387, 180, 24, 16), 2: (377, 137, 34, 40), 3: (327, 90, 84, 46)}


def cloud(s, x, row, w):
    """A small white cloud, w pixels wide, its top near pixel row row."""
    y = sy(row)
    h = w * 4 // 10
    s.ellipse(x + w // 2, y + h // 2 + 4, w // 2, h // 3, 15)
    s.circle(x + w // 3, y + h // 2, h // 3 + 1, 15)
    s.circle(x + w * 6 // 10, y + h // 3 + 1, h // 2 - 1, 15)


def leave_sign(s):
    # A green board saying EXIT (from the text list) with an arrow pointing out, on a post.
    s.rect(17, sy(38), 6, sy(58) - sy(38), 6, 0, 2)
    s.rect(1, 2, 36, sy(39) - 2, 2, 0, 2, rx=5)
    s.poly([(7, sy(29)), (16, sy(23)), (16, sy(27)), (30, sy(27)), (30, sy(31)), (16, sy(31)),
            (16, sy(35))], 15)


def stop_sign(s):
    # Red octagon with a white rim on a grey post; the word STOP comes from the text list.
    # Columns 583..589 stay pale blue: the ONES label runs up there.
    s.rect(606, sy(30), 7, sy(60) - sy(30) + 1, 7, 0, 2)
    cx, cy, r = 609, sy(18), 18
    a = r * 0.4142
    pts = [(round(cx - a), cy - r), (round(cx + a), cy - r), (cx + r, round(cy - a)),
           (cx + r, round(cy + a)), (round(cx + a), cy + r), (round(cx - a), cy + r),
           (cx - r, round(cy + a)), (cx - r, round(cy - a))]
    s.poly(pts, 15, 0, 2)
    r2 = r - 2
    a2 = r2 * 0.4142
    pts2 = [(round(cx - a2), cy - r2), (round(cx + a2), cy - r2), (cx + r2, round(cy - a2)),
            (cx + r2, round(cy + a2)), (round(cx + a2), cy + r2), (round(cx - a2), cy + r2),
            (cx - r2, round(cy + a2)), (cx - r2, round(cy - a2))]
    s.poly(pts2, 4)


def rivet(s, x, row):
    y = sy(row)
    s.circle(x, y, 3, 7, 8, 1)


def dial_face(s, cx, cy, angle):
    s.circle(cx, cy, 15, 15, 0, 3)
    for k in range(-2, 3):
        a = math.radians(k * 45)
        s.line(round(cx + 10 * math.sin(a)), round(cy - 10 * math.cos(a)),
               round(cx + 13 * math.sin(a)), round(cy - 13 * math.cos(a)), 0, 2, "butt")
    a = math.radians(angle)
    s.line(cx, cy, round(cx + 11 * math.sin(a)), round(cy - 11 * math.cos(a)), 4, 3)
    s.circle(cx, cy, 3, 0)


DIAL_ANGLES = {1: (-45, 30), 2: (40, -60), 3: (-90, 80), 4: (90, -20)}
SWITCH_UP = {1: (True, False, True), 2: (False, True, False), 3: (True, True, False),
             4: (False, False, True)}
GAUGE_ANGLE = {1: -60, 2: 0, 3: 60}
HANDLE_KNOB = {1: (609, 252), 2: (612, 270), 3: (612, 287)}  # knob centre in pixels
LAMP_START = (12, 10, 13, 2, 14, 4, 11, 13, 12)


def machine(state, leave=False):
    """The whole 640 x 350 machine scene with its moving parts in the given state. The leave
    sign is not part of the machine picture: the activities draw it (zbleave) where a click in
    its corner means Esc."""
    s = Scene()
    # Sky-blue board above the machine: the place-value labels are written on it.
    s.prect(0, 0, 639, 107, 11)
    for gap, row, w in ((1, 6, 30), (4, 18, 28), (7, 4, 32), (10, 14, 26)):
        left = 48 + 45 * gap + (38 - w) // 2
        cloud(s, left, row, w)
    if leave:
        leave_sign(s)
    stop_sign(s)

    # Orange body from the digit window down.
    s.prect(0, 108, 639, 349, 13)
    s.prect(0, 108, 639, 108, 0)
    # Digit window: dark blue bezel, white glass (the digit cells start at row 110).
    s.prect(17, 108, 609, 159, 0)
    s.prect(18, 109, 608, 158, 1)
    s.prect(21, 110, 605, 155, 15)
    s.prect(20, 156, 606, 156, 0)
    for x, row in ((8, 118), (8, 150), (624, 118), (624, 150)):
        rivet(s, x, row)

    # Teal panel at the lower left (the activities draw there), with a notch over the chimney.
    s.prect(0, 166, 412, 166, 0)
    s.prect(0, 167, 370, 349, 3)
    s.prect(371, 167, 411, 195, 3)
    s.prect(412, 166, 412, 196, 0)
    s.prect(371, 196, 412, 196, 0)
    s.prect(371, 196, 371, 349, 0)
    s.prect(372, 197, 373, 349, 14)  # lit edge of the body
    s.prect(636, 109, 639, 349, 6)  # shaded right edge
    s.prect(374, 346, 635, 349, 6)
    s.prect(0, 109, 2, 165, 14)

    # Chimney on the shoulder under the notch: the puffs come out of it.
    s.rect(390, sy(201), 17, sy(235) - sy(201), 8, 0, 2)
    s.rect(392, sy(203), 3, sy(232) - sy(203), 7)
    for row in (211, 223):
        s.rect(389, sy(row), 19, 5, 4, 0, 2)
    s.rect(386, sy(197), 25, 8, 7, 0, 2)
    s.rect(392, sy(197) + 2, 13, 4, 0)

    # Abacus above the keypad: counting.
    ax1, ax2, ay1, ay2 = 414, 465, sy(170), sy(214)
    s.rect(ax1, ay1, ax2 - ax1, ay2 - ay1, 9, 0, 2, rx=3)
    s.rect(ax1 + 4, ay1 + 5, ax2 - ax1 - 8, ay2 - ay1 - 10, 9, 6, 3, rx=2)
    rows = [ay1 + 13, ay1 + 30, ay1 + 47]
    bead_cols = ((4, 0), (14, 0), (2, 0))
    for i, yy in enumerate(rows):
        s.line(ax1 + 6, yy, ax2 - 6, yy, 8, 2, "butt")
        n = (5, 3, 4)[i]
        for b in range(n):
            s.ellipse(ax1 + 11 + 7 * b, yy, 4, 6, bead_cols[i][0], 0, 1)
    s.line(ax1 + 6, ay2 - 1, ax1 + 6, ay2 + 8, 6, 3, "butt")
    s.line(ax2 - 6, ay2 - 1, ax2 - 6, ay2 + 8, 6, 3, "butt")

    # The machine's friendly face.
    for ex in (508, 558):
        s.ellipse(ex, sy(201), 17, 18, 15, 0, 3)
        s.circle(ex - 5, sy(203), 8, 0)
        s.circle(ex - 7, sy(200), 3, 15)
        s.path("M %d %d Q %d %d %d %d" % (ex - 14, sy(184), ex, sy(176), ex + 14, sy(184)),
               (ex - 14, sy(176), ex + 14, sy(184)), None, 6, 4)
    s.ellipse(484, sy(226), 8, 5, 12)
    s.ellipse(582, sy(226), 8, 5, 12)
    s.path("M 518 %d Q 533 %d 548 %d" % (sy(224), sy(236), sy(224)),
           (518, sy(224), 548, sy(236)), None, 0, 3)

    # Dials.
    s.rect(386, sy(237), 68, sy(269) - sy(237), 5, 0, 2, rx=6)
    da, db = DIAL_ANGLES[state["dial"]]
    dial_face(s, 403, sy(253), da)
    dial_face(s, 437, sy(253), db)

    # Switches.
    s.rect(461, sy(239), 52, sy(268) - sy(239), 8, 0, 2, rx=5)
    for i, up in enumerate(SWITCH_UP[state["switch"]]):
        cx, cy = 473 + 14 * i, sy(254)
        s.circle(cx, cy, 5, 7, 0, 2)
        ty = cy - 15 if up else cy + 15
        s.line(cx, cy, cx, ty, 7, 4)
        s.line(cx, cy, cx, ty, 0, 1)
        s.circle(cx, ty, 4, 4, 0, 2)

    # Gauge.
    gx, gy = 549, sy(272)
    s.path("M 527 %d L 527 %d A 22 22 0 0 1 571 %d L 571 %d Z" % (sy(276), gy, gy, sy(276)),
           (527, gy - 22, 571, sy(276)), 8, 0, 2)
    s.path("M %d %d A 18 18 0 0 1 %d %d Z" % (gx - 18, gy + 1, gx + 18, gy + 1),
           (gx - 18, gy - 17, gx + 18, gy + 1), 15, 0, 2)
    for k, c in ((-2, 2), (-1, 2), (0, 14), (1, 13), (2, 4)):
        a = math.radians(k * 35)
        s.line(round(gx + 11 * math.sin(a)), round(gy - 11 * math.cos(a)),
               round(gx + 15 * math.sin(a)), round(gy - 15 * math.cos(a)), c, 3, "butt")
    a = math.radians(GAUGE_ANGLE[state["gauge"]])
    s.line(gx, gy, round(gx + 14 * math.sin(a)), round(gy - 14 * math.cos(a)), 0, 3)
    s.circle(gx, gy, 3, 4)

    # Lights: a 3 x 3 grid of lamps, each a coloured disc inside a closed black ring.
    s.rect(520, sy(279), 57, sy(333) - sy(279), 8, 0, 2, rx=5)
    for j, ly in enumerate(LAMP_Y):
        for i, lx in enumerate(LAMP_X):
            s.ellipse(lx, sy(ly), 7, 8, 0)
            s.ellipse(lx, sy(ly), 5, 5, LAMP_START[3 * j + i])

    # Keypad: ten keys exactly on their click rectangles.
    s.prect(397, 269, 498, 348, 0)
    s.prect(398, 270, 497, 347, 8)
    for d, (x1, y1, x2, y2) in KEYS.items():
        s.prect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 0)
        s.prect(x1 + 2, y1 + 1, x2 - 1, y2 - 2, 7)
        s.prect(x1 + 2, y1 + 1, x2 - 3, y2 - 3, 15)
        s.prect(x1 + 3, y1 + 2, x2 - 3, y2 - 3, 9)
    for i in range(3):  # speaker slots beside the 0 key
        s.prect(440, 332 + 5 * i, 485, 333 + 5 * i, 0)

    # Handle: a lever with a red knob on the right side (facts).
    s.rect(598, sy(287), 18, sy(298) - sy(287), 8, 0, 2, rx=3)
    kx, ky = HANDLE_KNOB[state["handle"]]
    s.line(607, sy(292), kx, sy(ky), 0, 6)
    s.line(607, sy(292), kx, sy(ky), 7, 3)
    s.circle(kx, sy(ky), 9, 4, 0, 2)
    s.circle(kx - 3, sy(ky) - 3, 2, 15)

    for x, row in ((380, 205), (380, 340), (630, 175), (630, 340), (508, 340), (586, 318)):
        rivet(s, x, row)
    return s


def machine_text():
    """Words on the machine picture, drawn by the converter with the 8 x 14 font."""
    lines = ["# x y fg bg text (colours are palette indices, bg -1 = ink only)"]
    lines.append("# the stop sign")
    lines.append("593 11 15 -1 STOP")
    lines.append("# keypad digits")
    for d, (x1, y1, x2, y2) in KEYS.items():
        lines.append("%d %d 1 -1 %d" % (x1 + 2 + (x2 - x1 - 3 - 8 + 1) // 2,
                                        y1 + 2 + (y2 - y1 - 4 - 14 + 1) // 2, d))
    lines.append("# captions")
    lines.append("418 215 0 -1 COUNT")
    lines.append("533 334 0 -1 QUIZ")
    lines.append("588 302 0 -1 FACTS")
    lines.append("# welcome card (erased by the first key or click)")
    welcome = [("F1", "count (abacus)"), ("Enter,F2", "a number (keypad)"),
               ("F3", "quiz (lights)"), ("F4", "facts (handle)"), ("F10", "options"),
               ("Space", "labels on/off"), ("Esc", "quit (STOP sign)")]
    lines.append("41 198 1 -1 Hello! Press a key or click:")
    for i, (k, what) in enumerate(welcome):
        y = 216 + 15 * i
        lines.append("49 %d 4 -1 %s" % (y, k))
        lines.append("129 %d 1 -1 %s" % (y, what))
    return "\n".join(lines) + "\n"


def welcome_card(s):
    # Left of the side-button column (x 318..370), which stays ground.
    s.rect(27, yt(191), 287, yb(324) - yt(191), 9, 0, 2, rx=8)
    s.rect(31, yt(194), 279, yb(321) - yt(194), None, 13, 2, rx=6)


def leave_text():
    return "# x y fg bg text\n3 5 15 -1 EXIT\n"


def stop_text():
    return "# x y fg bg text\n10 11 15 -1 STOP\n"


def puff(n):
    x, y, w, h = PUFFS[n]
    s = Scene()
    vh = round(h * K)
    s.rect(0, 0, w, vh + 2, 3)
    if n == 1:
        blobs = [(8, 12, 6), (15, 9, 7)]
    elif n == 2:
        blobs = [(12, 38, 8), (20, 28, 10), (13, 19, 8), (22, 13, 8)]
    else:
        blobs = [(62, 50, 10), (50, 40, 13), (34, 34, 14), (20, 24, 11), (40, 20, 12),
                 (57, 24, 10)]
    for cx, cy, r in blobs:
        s.circle(cx, cy, r + 2, 8)
    for cx, cy, r in blobs:
        s.circle(cx, cy, r, 7)
    for cx, cy, r in blobs:
        s.circle(cx - r // 4, cy - r // 4, r * 2 // 3, 15)
    return svg_squeezed(s, w, h, w, vh)


def write(name, text):
    path = os.path.join(HERE, name)
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    rest = {"dial": 1, "switch": 1, "gauge": 1, "handle": 1}
    scene = machine(rest)
    welcome_card(scene)
    write("zorb.svg", svg_squeezed(scene, 640, 350, 640, 480))
    write("zorb.text", machine_text())
    x, y, w, h = PARTS["stop"]
    write("zbstop.svg", svg_cut(machine(rest), x, y, w, h))
    write("zbstop.text", stop_text())
    x, y, w, h = PARTS["leave"]
    write("zbleave.svg", svg_cut(machine(rest, leave=True), x, y, w, h))
    write("zbleave.text", leave_text())
    for part, frames in (("handle", 3), ("dial", 4), ("switch", 4), ("gauge", 3)):
        x, y, w, h = PARTS[part]
        for k in range(1, frames + 1):
            st = dict(rest)
            st[part] = k
            write("%s%d.svg" % (part, k), svg_cut(machine(st), x, y, w, h))
    for n in (1, 2, 3):
        write("puff%d.svg" % n, puff(n))
    import creatures
    import fact_pictures
    creatures.write_all(write, Scene, svg_squeezed, fact_pictures.FACTS)


if __name__ == "__main__":
    main()
