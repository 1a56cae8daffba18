"""The bears and the fact pictures (used by make_pictures.py)."""
import math

# Pixel size, square-unit view box (pixel rows are 480/350 times as tall as wide).
BEAR_SIZE = (48, 35, 48, 48)
REWARD_SIZE = (134, 105, 134, 144)
FACT_SIZE = (72, 54, 72, 74)


def star_points(cx, cy, r_out, r_in, n=5, turn=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / n + turn
        pts.append((round(cx + r * math.sin(a)), round(cy - r * math.cos(a))))
    return pts


def thick_line(s, x1, y1, x2, y2, fill, w):
    """A limb: a dark outline line with a coloured line inside it."""
    s.line(x1, y1, x2, y2, 0, w + 3)
    s.line(x1, y1, x2, y2, fill, w)


# ---------------------------------------------------------------------------------------------
# Bears
# ---------------------------------------------------------------------------------------------

# Leg swing per frame: (back far, back near, front far, front near) foot offsets in x.
BEAR_LEGS = {1: (-5, 5, -5, 5), 2: (0, 0, 0, 0), 3: (5, -5, 5, -5)}
BEAR_BOB = {1: 0, 2: -1, 3: 0}


def walking_bear(S, frame):
    s = S()
    w, h, vw, vh = BEAR_SIZE
    s.rect(0, 0, vw, vh, 14)
    b = BEAR_BOB[frame]
    bf, bn, ff, fn = BEAR_LEGS[frame]
    # far legs (darker), then body, then near legs
    thick_line(s, 13, 32 + b, 13 + bf, 43, 6, 5)
    thick_line(s, 29, 32 + b, 29 + ff, 43, 6, 5)
    s.ellipse(4, 24 + b, 3, 3, 6, 0, 2)  # tail
    s.ellipse(21, 27 + b, 16, 11, 6, 0, 2)
    thick_line(s, 16, 33 + b, 16 + bn, 44, 6, 5)
    thick_line(s, 32, 33 + b, 32 + fn, 44, 6, 5)
    s.ellipse(17 + bn, 44, 4, 2, 0)
    s.ellipse(33 + fn, 44, 4, 2, 0)
    # head
    hy = 17 + b
    s.circle(31, hy - 8, 4, 6, 0, 2)
    s.circle(40, hy - 9, 4, 6, 0, 2)
    s.circle(31, hy - 8, 2, 12)
    s.circle(40, hy - 9, 2, 12)
    s.circle(36, hy, 9, 6, 0, 2)
    s.ellipse(42, hy + 3, 5, 4, 9, 0, 1)
    s.circle(45, hy + 1, 2, 0)
    s.circle(37, hy - 2, 3, 15)
    s.circle(38, hy - 2, 2, 0)
    s.path("M 39 %d Q 42 %d 45 %d" % (hy + 5, hy + 8, hy + 5), (39, hy + 5, 45, hy + 8),
           None, 0, 1)
    # red scarf
    s.poly([(27, hy + 6), (35, hy + 9), (33, hy + 11), (25, hy + 9)], 4, 0, 1)
    s.poly([(27, hy + 8), (23, hy + 16), (27, hy + 15), (29, hy + 9)], 4, 0, 1)
    return s


def reward_bear(S):
    """A happy bear cheering with a gold star; pale blue ground (colour 11) is transparent."""
    s = S()
    w, h, vw, vh = REWARD_SIZE
    s.rect(0, 0, vw, vh, 11)
    # confetti
    for x, y, c in ((12, 20, 4), (24, 60, 2), (10, 100, 12), (118, 16, 2), (124, 70, 4),
                    (112, 110, 1), (30, 128, 13), (104, 130, 12), (6, 40, 1), (128, 42, 13)):
        s.rect(x, y, 5, 6, c)
    # legs and feet
    s.ellipse(50, 130, 14, 9, 6, 0, 2)
    s.ellipse(84, 130, 14, 9, 6, 0, 2)
    s.ellipse(50, 132, 7, 4, 9)
    s.ellipse(84, 132, 7, 4, 9)
    # body and belly
    s.ellipse(67, 104, 27, 27, 6, 0, 2)
    s.ellipse(67, 108, 17, 18, 9)
    # raised arms, one holding a star
    thick_line(s, 46, 92, 24, 60, 6, 11)
    thick_line(s, 88, 92, 108, 58, 6, 11)
    s.circle(24, 58, 8, 6, 0, 2)
    s.circle(108, 56, 8, 6, 0, 2)
    s.poly(star_points(110, 34, 20, 9), 13, 0, 2)
    s.poly(star_points(110, 35, 11, 5), 15)
    # head
    s.circle(45, 20, 11, 6, 0, 2)
    s.circle(89, 20, 11, 6, 0, 2)
    s.circle(45, 20, 6, 12)
    s.circle(89, 20, 6, 12)
    s.circle(67, 48, 30, 6, 0, 2)
    s.ellipse(67, 60, 15, 11, 9, 0, 2)
    s.ellipse(67, 53, 6, 4, 0)
    # happy closed eyes and a big open smile
    s.path("M 48 42 Q 54 34 60 42", (48, 34, 60, 42), None, 0, 3)
    s.path("M 74 42 Q 80 34 86 42", (74, 34, 86, 42), None, 0, 3)
    s.path("M 58 60 Q 67 76 76 60 Z", (58, 60, 76, 76), 4, 0, 2)
    s.ellipse(49, 56, 5, 4, 12)
    s.ellipse(85, 56, 5, 4, 12)
    # bow tie
    s.poly([(67, 79), (55, 73), (55, 86)], 4, 0, 2)
    s.poly([(67, 79), (79, 73), (79, 86)], 4, 0, 2)
    s.circle(67, 79, 3, 4, 0, 2)
    return s


# ---------------------------------------------------------------------------------------------
# Fact pictures (72 x 54 pixels, drawn in a 72 x 74 box; white ground like their frame)
# ---------------------------------------------------------------------------------------------

def fact_hand(s):
    s.rect(0, 0, 72, 74, 15)
    s.ellipse(17, 44, 6, 15, 14, 0, 2, "rotate(-40 17 44)")
    for x, top in ((26, 14), (35, 6), (44, 8), (53, 16)):
        s.rect(x - 4, top, 9, 44, 14, 0, 2, rx=4)
    s.rect(21, 36, 37, 34, 14, 0, 2, rx=10)
    s.rect(23, 34, 33, 10, 14)
    for x in (30, 39, 48):
        s.line(x, 34, x, 44, 0, 2, "butt")


def fact_spider(s):
    s.rect(0, 0, 72, 74, 15)
    s.line(36, 0, 36, 26, 8, 2)
    for side in (-1, 1):
        for i, (kx, ky, fx, fy) in enumerate(((14, 22, 22, 14), (18, 30, 30, 30),
                                              (18, 42, 30, 50), (14, 52, 22, 66))):
            s.line(36, 38, 36 + side * kx, ky + 0, 0, 3)
            s.line(36 + side * kx, ky, 36 + side * fx, fy, 0, 3)
    s.ellipse(36, 46, 12, 14, 0)
    s.circle(36, 30, 8, 0)
    s.circle(33, 29, 3, 15)
    s.circle(39, 29, 3, 15)
    s.circle(33, 30, 1, 0)
    s.circle(39, 30, 1, 0)


def fact_dog(s):
    s.rect(0, 0, 72, 74, 15)
    s.path("M 8 30 Q 2 22 4 14", (2, 14, 8, 30), None, 0, 5)
    s.path("M 8 30 Q 2 22 4 14", (2, 14, 8, 30), None, 6, 3)
    for x, d in ((14, -2), (22, 2), (42, -2), (50, 2)):
        thick_line(s, x, 40, x + d, 62, 6, 5)
        s.ellipse(x + d + 2, 63, 4, 2, 0)
    s.ellipse(32, 38, 24, 12, 6, 0, 2)
    s.circle(56, 24, 12, 6, 0, 2)
    s.ellipse(66, 28, 6, 5, 9, 0, 2)
    s.circle(70, 26, 2, 0)
    s.circle(57, 20, 2, 0)
    s.ellipse(48, 24, 5, 10, 0, None, 2, "rotate(20 48 24)")


def fact_week(s):
    s.rect(0, 0, 72, 74, 15)
    s.rect(2, 14, 68, 50, 15, 0, 2, rx=3)
    s.rect(2, 14, 68, 14, 4, 0, 2, rx=3)
    for x in (14, 58):
        s.rect(x, 8, 4, 12, 7, 0, 2)
    cols = (1, 2, 13, 12, 3, 4, 6)
    for i in range(7):
        x = 5 + 9 * i
        s.rect(x, 34, 7, 24, cols[i], 0, 1)
    for i in range(7):
        s.circle(8 + 9 * i + 1, 46, 2, 15)


def fact_clock(s):
    s.rect(0, 0, 72, 74, 15)
    s.circle(36, 38, 32, 1, 0, 2)
    s.circle(36, 38, 26, 15, 0, 2)
    for k in range(12):
        a = math.radians(30 * k)
        r1 = 19 if k % 3 == 0 else 21
        s.line(round(36 + r1 * math.sin(a)), round(38 - r1 * math.cos(a)),
               round(36 + 24 * math.sin(a)), round(38 - 24 * math.cos(a)), 0, 2, "butt")
    s.line(36, 38, 36, 20, 0, 3)
    s.line(36, 38, 48, 44, 4, 3)
    s.circle(36, 38, 3, 0)


def fact_ladybird(s):
    s.rect(0, 0, 72, 74, 15)
    for side in (-1, 1):
        for y, dx in ((28, 22), (40, 25), (52, 22)):
            s.line(36, y, 36 + side * dx, y + 6, 0, 3)
    s.circle(36, 14, 10, 0)
    s.line(32, 6, 26, 0, 0, 2)
    s.line(40, 6, 46, 0, 0, 2)
    s.ellipse(36, 42, 22, 26, 4, 0, 2)
    s.line(36, 18, 36, 68, 0, 2, "butt")
    for x, y in ((26, 30), (46, 30), (24, 46), (48, 46), (30, 58), (42, 58)):
        s.circle(x, y, 4, 0)
    s.circle(32, 12, 2, 15)
    s.circle(40, 12, 2, 15)


def fact_car(s):
    """A car seen from above, so all four wheels show."""
    s.rect(0, 0, 72, 74, 15)
    for x, y in ((9, 10), (55, 10), (9, 50), (55, 50)):
        s.rect(x, y, 9, 16, 0, None, 2, rx=2)
        s.rect(x + 2, y + 6, 5, 3, 8)
    s.rect(18, 3, 36, 68, 4, 0, 2, rx=12)
    s.rect(22, 17, 28, 11, 11, 0, 2, rx=3)
    s.rect(22, 48, 28, 9, 11, 0, 2, rx=3)
    s.rect(23, 30, 26, 16, 4, 0, 1, rx=2)
    s.rect(21, 4, 6, 4, 14)
    s.rect(45, 4, 6, 4, 14)


def fact_cat(s):
    s.rect(0, 0, 72, 74, 15)
    s.path("M 12 40 Q 0 30 6 14", (0, 14, 12, 40), None, 0, 6)
    s.path("M 12 40 Q 0 30 6 14", (0, 14, 12, 40), None, 8, 3)
    for x, d in ((16, -2), (24, 2), (42, -2), (50, 2)):
        thick_line(s, x, 44, x + d, 64, 8, 5)
    s.ellipse(32, 42, 22, 11, 8, 0, 2)
    s.poly([(46, 22), (48, 6), (56, 16)], 8, 0, 2)
    s.poly([(60, 16), (68, 6), (68, 24)], 8, 0, 2)
    s.circle(58, 28, 12, 8, 0, 2)
    s.ellipse(53, 26, 3, 4, 10)
    s.ellipse(63, 26, 3, 4, 10)
    s.ellipse(53, 26, 1, 3, 0)
    s.ellipse(63, 26, 1, 3, 0)
    s.poly([(56, 32), (60, 32), (58, 35)], 12)
    for dy in (-2, 2):
        s.line(50, 34 + dy, 40, 32 + 2 * dy, 0, 1)
        s.line(66, 34 + dy, 71, 32 + 2 * dy, 0, 1)


def fact_star(s):
    s.rect(0, 0, 72, 74, 15)
    s.poly(star_points(36, 40, 33, 14), 14, 0, 2)
    s.circle(30, 40, 3, 0)
    s.circle(42, 40, 3, 0)
    s.path("M 30 48 Q 36 54 42 48", (30, 48, 42, 54), None, 0, 2)


def fact_octopus(s):
    s.rect(0, 0, 72, 74, 15)
    for i in range(8):
        x = 9 + 8 * i
        wig = 4 if i % 2 else -4
        s.path("M %d 36 Q %d 52 %d 70" % (x + (36 - x) // 3, x + wig, x - wig),
               (x - 6, 36, x + 6, 70), None, 0, 7)
        s.path("M %d 36 Q %d 52 %d 70" % (x + (36 - x) // 3, x + wig, x - wig),
               (x - 6, 36, x + 6, 70), None, 12, 4)
    s.ellipse(36, 24, 22, 20, 12, 0, 2)
    s.ellipse(28, 22, 5, 6, 15, 0, 1)
    s.ellipse(44, 22, 5, 6, 15, 0, 1)
    s.circle(29, 23, 2, 0)
    s.circle(45, 23, 2, 0)
    s.path("M 30 34 Q 36 40 42 34", (30, 34, 42, 40), None, 0, 2)


def wheel(s, cx, cy, r):
    s.circle(cx, cy, r, None, 0, 3)
    for k in range(4):
        a = math.radians(45 * k)
        s.line(round(cx - r * math.cos(a)), round(cy - r * math.sin(a)),
               round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), 8, 1)
    s.circle(cx, cy, 2, 0)


def fact_bicycle(s):
    s.rect(0, 0, 72, 74, 15)
    wheel(s, 16, 48, 14)
    wheel(s, 56, 48, 14)
    s.poly([(16, 48), (30, 48), (48, 28), (26, 28)], None, 1, 3)
    s.line(30, 48, 24, 22, 1, 3)
    s.line(48, 28, 56, 48, 1, 3)
    s.line(48, 28, 46, 18, 1, 3)
    s.line(42, 18, 52, 16, 0, 3)
    s.rect(18, 18, 12, 4, 0, None, 2, rx=2)
    s.circle(30, 48, 4, 8, 0, 1)


def fact_tricycle(s):
    s.rect(0, 0, 72, 74, 15)
    s.line(10, 56, 30, 56, 8, 3)
    wheel(s, 10, 58, 8)
    wheel(s, 30, 58, 8)
    wheel(s, 54, 50, 15)
    s.line(20, 56, 40, 40, 4, 3)
    s.line(40, 40, 54, 50, 4, 3)
    s.line(40, 40, 44, 22, 4, 3)
    s.line(38, 22, 50, 20, 0, 3)
    s.line(28, 48, 26, 36, 4, 3)
    s.rect(18, 32, 14, 5, 0, None, 2, rx=2)


def fact_die(s):
    s.rect(0, 0, 72, 74, 15)
    s.poly([(18, 22), (34, 8), (70, 8), (54, 22)], 15, 0, 2)
    s.poly([(54, 22), (70, 8), (70, 56), (54, 70)], 7, 0, 2)
    s.rect(6, 22, 48, 48, 15, 0, 2)
    s.rect(6, 22, 48, 48, 15, 0, 2, rx=0)
    for x, y in ((18, 34), (18, 46), (18, 58), (42, 34), (42, 46), (42, 58)):
        s.circle(x, y, 4, 0)
    s.circle(44, 15, 3, 4)
    s.circle(62, 26, 3, 0)
    s.circle(62, 52, 3, 0)


def fact_rainbow(s):
    s.rect(0, 0, 72, 74, 15)
    for i, c in enumerate((4, 13, 14, 2, 11, 1, 5)):
        r = 35 - 4 * i
        s.path("M %d 62 A %d %d 0 0 1 %d 62 Z" % (36 - r, r, r, 36 + r),
               (36 - r, 62 - r, 36 + r, 62), c)
    s.path("M 29 62 A 7 7 0 0 1 43 62 Z", (29, 55, 43, 62), 15)
    for cx in (7, 65):
        s.ellipse(cx, 64, 9, 6, 15, 7, 2)
        s.circle(cx - 3, 60, 5, 15)
    s.rect(0, 66, 72, 8, 15)


def fact_eggs(s):
    s.rect(0, 0, 72, 74, 15)
    s.rect(2, 16, 68, 44, 8, 0, 2, rx=4)
    for r in range(2):
        for c in range(6):
            s.ellipse(8 + 11 * c, 28 + 20 * r, 5, 8, 9, 0, 1)
    s.rect(2, 56, 68, 10, 6, 0, 2, rx=2)


def fact_apple(s):
    s.rect(0, 0, 72, 74, 15)
    s.path("M 36 22 Q 20 10 10 28 Q 4 48 20 64 Q 28 72 36 66 Q 44 72 52 64 Q 68 48 62 28 "
           "Q 52 10 36 22 Z", (4, 10, 68, 72), 4, 0, 2)
    s.line(36, 22, 38, 6, 6, 3)
    s.ellipse(48, 10, 9, 4, 2, 0, 1, "rotate(-20 48 10)")
    s.ellipse(22, 34, 3, 7, 15)


def fact_butterfly(s):
    s.rect(0, 0, 72, 74, 15)
    for side in (-1, 1):
        s.ellipse(36 + side * 16, 24, 16, 18, 13 if side < 0 else 13, 0, 2)
        s.ellipse(36 + side * 14, 52, 11, 14, 12, 0, 2)
        s.circle(36 + side * 17, 22, 5, 14)
        s.circle(36 + side * 13, 54, 4, 1)
    s.ellipse(36, 40, 4, 24, 0)
    s.line(35, 18, 28, 4, 0, 2)
    s.line(37, 18, 44, 4, 0, 2)


def fact_flower(s):
    s.rect(0, 0, 72, 74, 15)
    s.line(36, 36, 36, 74, 2, 4, "butt")
    s.ellipse(26, 60, 8, 4, 2, 0, 1, "rotate(-30 26 60)")
    for k in range(5):
        a = math.radians(72 * k)
        s.circle(round(36 + 14 * math.sin(a)), round(28 - 14 * math.cos(a)), 10, 12, 0, 2)
    s.circle(36, 28, 8, 14, 0, 2)


def fact_cake(s):
    s.rect(0, 0, 72, 74, 15)
    s.ellipse(36, 66, 34, 6, 7, 0, 2)
    s.rect(8, 36, 56, 28, 12, 0, 2, rx=4)
    s.rect(8, 36, 56, 8, 9, 0, 2, rx=4)
    s.rect(8, 52, 56, 3, 4)
    for i in range(6):
        x = 13 + 9 * i
        s.rect(x, 20, 5, 16, (1, 2, 13, 4, 1, 2)[i], 0, 1)
        s.ellipse(x + 2, 14, 3, 5, 13)
        s.ellipse(x + 2, 15, 1, 2, 14)


def fact_traffic(s):
    s.rect(0, 0, 72, 74, 15)
    s.rect(32, 60, 8, 14, 8, 0, 2)
    s.rect(20, 2, 32, 60, 0, None, 2, rx=6)
    for y, c in ((13, 4), (32, 14), (51, 2)):
        s.circle(36, y, 8, c, 8, 2)


FACTS = [
    ("hand", "a hand with 5 fingers", fact_hand),
    ("spider", "a spider with 8 legs", fact_spider),
    ("dog", "a dog with 4 legs", fact_dog),
    ("week", "a calendar week of 7 days", fact_week),
    ("clock", "a clock face with 12 hours", fact_clock),
    ("ladybird", "a ladybird with 6 legs", fact_ladybird),
    ("car", "a car from above, 4 wheels", fact_car),
    ("cat", "a cat: 4 legs and 1 tail", fact_cat),
    ("star", "a star with 5 points", fact_star),
    ("octopus", "an octopus with 8 arms", fact_octopus),
    ("bicycle", "a bicycle with 2 wheels", fact_bicycle),
    ("tricycle", "a tricycle with 3 wheels", fact_tricycle),
    ("die", "a die with 6 sides (6 spots on the front)", fact_die),
    ("rainbow", "a rainbow of 7 colours", fact_rainbow),
    ("eggs", "a box of 12 eggs", fact_eggs),
    ("apple", "an apple", fact_apple),
    ("butterfly", "a butterfly with 4 wings", fact_butterfly),
    ("flower", "a flower with 5 petals", fact_flower),
    ("cake", "a birthday cake with 6 candles", fact_cake),
    ("traffic light", "a traffic light with 3 lights", fact_traffic),
]


def write_all(write, Scene, svg_squeezed, more_facts=()):
    w, h, vw, vh = BEAR_SIZE
    for f in (1, 2, 3):
        write("zbbear%d.svg" % f, svg_squeezed(walking_bear(Scene, f), w, h, vw, vh))
    w, h, vw, vh = REWARD_SIZE
    write("zbbear4.svg", svg_squeezed(reward_bear(Scene), w, h, vw, vh))
    w, h, vw, vh = FACT_SIZE
    lines = ["# k picture subject (ZB<k>.PCX is drawn for a fact whose PICTURE field is k + 1)"]
    for k, (short, subject, draw) in enumerate(FACTS + list(more_facts)):
        s = Scene()
        draw(s)
        write("zb%d.svg" % k, svg_squeezed(s, w, h, vw, vh))
        lines.append("%d %s" % (k, subject))
    write("facts.txt", "\n".join(lines) + "\n")
