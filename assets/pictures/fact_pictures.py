"""Fact pictures ZB20.PCX onwards (used by make_pictures.py after those of creatures.py).

Each is drawn in the 72 x 74 square-unit box of the fact pictures and squeezed to 72 x 54 pixels;
shapes are bold and few, because a child sees them at that size.
"""
import math

from creatures import star_points


def ground(s, colour=15):
    s.rect(0, 0, 72, 74, colour)


def fact_sun(s):
    ground(s)
    for k in range(12):
        a = math.radians(30 * k)
        tip = (round(36 + 34 * math.sin(a)), round(37 - 34 * math.cos(a)))
        left = (round(36 + 22 * math.sin(a - 0.22)), round(37 - 22 * math.cos(a - 0.22)))
        right = (round(36 + 22 * math.sin(a + 0.22)), round(37 - 22 * math.cos(a + 0.22)))
        s.poly([left, tip, right], 13, 0, 1)
    s.circle(36, 37, 21, 14, 0, 2)
    s.circle(29, 32, 3, 0)
    s.circle(43, 32, 3, 0)
    s.path("M 27 42 Q 36 52 45 42", (27, 42, 45, 52), None, 0, 3)
    s.circle(25, 41, 3, 13)
    s.circle(47, 41, 3, 13)


def fact_moon(s):
    ground(s, 1)
    for x, y in ((6, 8), (64, 12), (10, 62), (62, 64), (4, 36), (68, 40)):
        s.poly(star_points(x, y, 4, 2), 14)
    s.circle(36, 37, 28, 7, 0, 2)
    for x, y, r in ((26, 26, 7), (46, 30, 5), (32, 50, 6), (50, 48, 4), (20, 42, 3)):
        s.circle(x, y, r, 8)
        s.circle(x + 1, y + 1, r - 2, 7)


def fact_earth(s):
    ground(s)
    s.circle(36, 37, 33, 1, 0, 2)
    # The Americas on the left, Africa and Europe on the right.
    s.path("M 14 16 Q 26 10 30 18 Q 28 26 22 30 Q 26 38 30 44 Q 28 56 24 64 Q 18 56 18 46 "
           "Q 10 38 8 28 Q 8 20 14 16 Z", (8, 10, 30, 64), 2, 0, 1)
    s.path("M 42 16 Q 52 10 60 16 Q 58 24 52 26 Q 62 30 64 38 Q 62 50 54 60 Q 48 52 48 44 "
           "Q 42 40 40 32 Q 38 22 42 16 Z", (38, 10, 64, 60), 2, 0, 1)


def fact_saturn(s):
    ground(s)
    t = "rotate(-18 36 38)"
    s.ellipse(36, 38, 34, 11, None, 6, 5, t)
    s.ellipse(36, 38, 34, 11, None, 14, 2, t)
    s.circle(36, 38, 20, 13, 0, 2)
    s.ellipse(36, 32, 18, 3, 14, None, 2, t)
    s.ellipse(36, 44, 17, 3, 14, None, 2, t)
    # The front half of the ring passes over the ball.
    front = s.__class__()
    front.path("M 2 38 A 34 11 0 0 0 70 38", (2, 38, 70, 49), None, 6, 5)
    front.path("M 2 38 A 34 11 0 0 0 70 38", (2, 38, 70, 49), None, 14, 2)
    s.group(front, t)


def fact_snowflake(s):
    ground(s, 11)
    for k in range(6):
        a = math.radians(60 * k)
        ca, sa = math.cos(a), math.sin(a)

        def pt(u, v):
            return (round(36 + u * sa + v * ca), round(37 - u * ca + v * sa))
        x1, y1 = pt(0, 0)
        x2, y2 = pt(32, 0)
        s.line(x1, y1, x2, y2, 1, 4)
        for u, b in ((14, 8), (24, 6)):
            bx, by = pt(u, 0)
            for side in (-1, 1):
                ex, ey = pt(u + b, side * b)
                s.line(bx, by, ex, ey, 1, 3)
    s.circle(36, 37, 5, 15, 1, 2)


def fact_tooth(s):
    ground(s, 11)
    s.path("M 14 14 Q 14 4 26 6 Q 36 10 46 6 Q 58 4 58 14 Q 60 30 54 42 Q 52 56 50 66 "
           "Q 48 70 44 66 Q 40 50 36 46 Q 32 50 28 66 Q 24 70 22 66 Q 20 56 18 42 "
           "Q 12 30 14 14 Z", (12, 4, 60, 70), 15, 0, 3)
    s.circle(29, 24, 3, 0)
    s.circle(43, 24, 3, 0)
    s.path("M 28 32 Q 36 40 44 32", (28, 32, 44, 40), None, 0, 2)
    s.path("M 20 12 Q 22 9 26 10", (20, 9, 26, 12), None, 7, 2)


def fact_bone(s):
    ground(s)
    b = s.__class__()
    for dx, dy in ((-24, -7), (-24, 7), (24, -7), (24, 7)):
        b.circle(36 + dx, 37 + dy, 10, 9, 0, 3)
    b.rect(12, 30, 48, 14, 9, 0, 3)
    for dx, dy in ((-24, -7), (-24, 7), (24, -7), (24, 7)):
        b.circle(36 + dx, 37 + dy, 8, 9)
    b.rect(14, 32, 44, 10, 9)
    s.group(b, "rotate(-28 36 37)")


def fact_heart(s):
    ground(s)
    d = ("M 36 66 Q 4 42 6 22 Q 8 6 22 6 Q 32 6 36 18 Q 40 6 50 6 Q 64 6 66 22 "
         "Q 68 42 36 66 Z")
    s.path(d, (4, 6, 68, 66), 4, 0, 3)
    s.ellipse(20, 20, 5, 7, 12, None, 2, "rotate(30 20 20)")


def fact_elephant(s):
    ground(s)
    s.line(6, 30, 2, 44, 0, 3)
    for x in (12, 22, 38, 46):
        s.rect(x, 40, 9, 26, 8, 0, 2, rx=2)
        s.rect(x + 1, 62, 7, 3, 7)
    s.ellipse(28, 36, 24, 17, 8, 0, 2)
    # trunk
    s.path("M 56 34 Q 66 46 62 64 Q 62 70 68 68", (54, 34, 68, 70), None, 0, 9)
    s.path("M 56 34 Q 66 46 62 64 Q 62 70 68 68", (54, 34, 68, 70), None, 8, 6)
    s.circle(54, 26, 13, 8, 0, 2)
    s.ellipse(42, 28, 10, 15, 7, 0, 2)
    s.path("M 56 40 Q 58 48 50 50", (50, 40, 58, 50), None, 0, 5)
    s.path("M 56 40 Q 58 48 50 50", (50, 40, 58, 50), None, 15, 3)
    s.circle(58, 22, 2, 0)


def fact_giraffe(s):
    ground(s)
    for x in (8, 17, 30, 39):
        s.rect(x, 44, 5, 24, 14, 0, 2)
        s.rect(x, 66, 5, 5, 6, 0, 2)
    s.path("M 4 40 Q 2 48 4 54", (2, 40, 4, 54), None, 6, 2)
    s.ellipse(24, 40, 20, 10, 14, 0, 2)
    s.poly([(34, 36), (50, 8), (58, 12), (44, 42)], 14, 0, 2)
    s.ellipse(58, 10, 9, 6, 14, 0, 2, "rotate(20 58 10)")
    s.ellipse(66, 14, 4, 3, 9, 0, 1)
    s.line(54, 4, 52, 0, 6, 3)
    s.line(58, 4, 58, 0, 6, 3)
    s.circle(58, 8, 2, 0)
    for x, y, r in ((14, 38, 3), (24, 36, 4), (34, 40, 3), (20, 45, 3), (30, 46, 2),
                    (42, 30, 3), (46, 22, 2), (50, 14, 2), (40, 36, 2)):
        s.circle(x, y, r, 6)
    s.path("M 48 10 Q 42 22 36 34", (36, 10, 48, 34), None, 6, 2)


def fact_mountain(s):
    ground(s, 11)
    s.poly([(0, 74), (16, 40), (30, 58), (42, 30), (72, 74)], 8, 0, 2)
    s.poly([(14, 74), (38, 8), (66, 74)], 7, 0, 2)
    s.poly([(30, 30), (38, 8), (47, 32), (42, 28), (38, 34), (34, 27)], 15, 0, 2)
    s.line(38, 8, 38, 0, 0, 2)
    s.poly([(38, 0), (48, 3), (38, 6)], 4)
    s.rect(0, 68, 72, 6, 2)


def fact_rocket(s):
    ground(s)
    s.poly([(26, 56), (36, 74), (46, 56)], 13)
    s.poly([(30, 56), (36, 68), (42, 56)], 14)
    s.poly([(24, 40), (12, 58), (26, 56)], 4, 0, 2)
    s.poly([(48, 40), (60, 58), (46, 56)], 4, 0, 2)
    s.path("M 36 2 Q 50 16 48 40 L 46 58 L 26 58 L 24 40 Q 22 16 36 2 Z", (22, 2, 50, 58),
           15, 0, 2)
    s.path("M 36 2 Q 44 8 46 16 L 26 16 Q 28 8 36 2 Z", (26, 2, 46, 16), 4, 0, 2)
    s.circle(36, 30, 7, 11, 0, 2)
    s.line(36, 44, 36, 56, 4, 3, "butt")


def fact_piano(s):
    ground(s)
    s.rect(2, 6, 68, 18, 0, None, 2, rx=2)
    s.rect(6, 10, 60, 8, 6)
    for i in range(9):
        s.rect(3 + 7 * i + (1 if i else 0), 24, 7, 44, 15, 0, 1)
    s.rect(3, 24, 66, 44, None, 0, 2)
    for i in (0, 1, 3, 4, 5, 7):
        x = 3 + 7 * (i + 1) - 2
        s.rect(x, 24, 5, 26, 0)


def fact_crab(s):
    ground(s)
    for side in (-1, 1):
        for i in range(4):
            hip = (36 + side * 14, 40 + 5 * i)
            knee = (36 + side * 28, 34 + 9 * i)
            foot = (36 + side * 34, 42 + 9 * i)
            s.line(*hip, *knee, 0, 5)
            s.line(*knee, *foot, 0, 5)
        for i in range(4):
            hip = (36 + side * 14, 40 + 5 * i)
            knee = (36 + side * 28, 34 + 9 * i)
            foot = (36 + side * 34, 42 + 9 * i)
            s.line(*hip, *knee, 4, 2)
            s.line(*knee, *foot, 4, 2)
        s.line(36 + side * 12, 38, 36 + side * 24, 24, 4, 5)
        s.circle(36 + side * 26, 16, 9, 4, 0, 2)
        s.poly([(36 + side * 22, 6), (36 + side * 28, 14), (36 + side * 18, 12)], 15)
        s.line(36 + side * 6, 34, 36 + side * 8, 22, 0, 2)
        s.circle(36 + side * 8, 20, 3, 15, 0, 2)
        s.circle(36 + side * 8, 20, 1, 0)
    s.ellipse(36, 46, 20, 13, 4, 0, 2)
    s.path("M 28 48 Q 36 54 44 48", (28, 48, 44, 54), None, 0, 2)


def fact_chessboard(s):
    ground(s)
    rows = [round(r * 74 / 54) for r in range(55)]
    s.rect(2, rows[2], 68, rows[52] - rows[2], 6, 0, 2)
    for r in range(8):
        for c in range(8):
            y1, y2 = rows[3 + 6 * r], rows[3 + 6 * r + 6]
            s.rect(4 + 8 * c, y1, 8, y2 - y1, 9 if (r + c) % 2 == 0 else 6)
    s.rect(4, rows[3], 64, rows[51] - rows[3], None, 0, 1)
    # A pawn on each side.
    for x, r, fill in ((20, 1, 0), (44, 6, 15)):
        y = rows[3 + 6 * r]
        s.circle(x, y + 1, 3, fill, 0, 1)
        s.poly([(x - 2, y + 3), (x + 2, y + 3), (x + 4, y + 8), (x - 4, y + 8)], fill, 0, 1)


def fact_dollar(s):
    ground(s)
    s.rect(6, 12, 64, 46, 2, 0, 2, rx=2)
    s.rect(2, 16, 64, 46, 10, 0, 2, rx=2)
    s.rect(6, 20, 56, 38, None, 2, 2)
    s.ellipse(34, 39, 11, 14, 9, 2, 2)
    s.circle(34, 35, 5, 2)
    s.path("M 25 50 Q 34 40 43 50 Z", (25, 40, 43, 50), 2)
    for x, y in ((11, 24), (57, 24), (11, 48), (57, 48)):
        s.line(x - 1, y - 4, x + 1, y - 5, 2, 2)
        s.line(x + 1, y - 5, x + 1, y + 5, 2, 2)


def fact_tree(s):
    ground(s)
    s.rect(31, 56, 10, 16, 6, 0, 2)
    for top, half, base in ((2, 12, 26), (14, 20, 42), (28, 28, 60)):
        s.poly([(36, top), (36 + half, base), (36 - half, base)], 2, 0, 2)
    s.rect(10, 70, 52, 4, 10)


def fact_whale(s):
    ground(s)
    s.rect(0, 62, 72, 12, 11)
    s.path("M 50 42 Q 60 40 62 30 L 52 18 Q 62 20 65 26 Q 66 18 72 12 Q 72 28 66 32 "
           "Q 64 48 52 52 Z", (50, 12, 72, 52), 1, 0, 2)
    s.ellipse(30, 44, 28, 17, 1, 0, 2)
    s.path("M 6 48 Q 30 64 54 50 Q 30 58 6 48 Z", (6, 48, 54, 64), 11)
    s.circle(14, 40, 2, 15)
    s.line(22, 28, 22, 14, 11, 3)
    s.path("M 22 16 Q 16 8 10 12 M 22 16 Q 28 8 34 12", (10, 8, 34, 16), None, 11, 3)


def fact_bee(s):
    ground(s)
    s.ellipse(30, 18, 10, 14, 11, 0, 2, "rotate(-20 30 18)")
    s.ellipse(44, 18, 10, 14, 11, 0, 2, "rotate(20 44 18)")
    s.poly([(64, 42), (72, 44), (64, 47)], 0)
    s.ellipse(40, 44, 24, 16, 14, 0, 2)
    for x in (34, 44, 54):
        s.rect(x, 30, 5, 28, 0)
    s.ellipse(40, 44, 24, 16, None, 0, 2)
    s.circle(14, 42, 11, 0)
    s.circle(11, 38, 3, 15)
    s.circle(11, 39, 1, 0)
    s.line(10, 32, 4, 20, 0, 2)
    s.line(14, 31, 16, 20, 0, 2)
    for x in (30, 40, 50):
        s.line(x, 58, x - 2, 68, 0, 2)


def fact_snowman(s):
    ground(s, 11)
    s.rect(0, 64, 72, 10, 15)
    s.line(22, 40, 6, 30, 6, 3)
    s.line(50, 40, 66, 30, 6, 3)
    s.circle(36, 56, 15, 15, 0, 2)
    s.circle(36, 34, 11, 15, 0, 2)
    s.circle(36, 16, 9, 15, 0, 2)
    s.rect(26, 8, 20, 3, 0)
    s.rect(29, 0, 14, 9, 0)
    s.circle(32, 15, 2, 0)
    s.circle(40, 15, 2, 0)
    s.poly([(35, 18), (37, 18), (46, 21)], 13)
    s.rect(26, 24, 20, 4, 4)
    s.rect(40, 26, 5, 10, 4)
    for y in (32, 38, 52, 60):
        s.circle(36, y, 2, 0)


def fact_rings(s):
    ground(s)
    # Blue, black and red above; yellow and green below, looped through their neighbours.
    top = ((14, 30, 1), (36, 30, 0), (58, 30, 4))
    low = ((25, 44, 14), (47, 44, 2))
    for x, y, c in top + low:
        s.circle(x, y, 11, None, c, 4)
    # Each upper ring passes over the lower ring on its right at one crossing.
    for (x, y, c), (lx, ly, _) in zip(top, low):
        s.path("M %d %d A 11 11 0 0 1 %d %d" % (x + 8, y + 8, x + 11, y + 1),
               (x + 6, y, x + 12, y + 10), None, c, 4, "butt")


def fact_baby(s):
    ground(s, 11)
    # A newborn snug in a pink blanket with a hood, asleep and smiling, two tiny hands out.
    s.path("M 8 74 Q 6 44 20 38 L 52 38 Q 66 44 64 74 Z", (6, 38, 66, 74), 12, 0, 2)
    s.circle(36, 30, 24, 12, 0, 2)
    s.circle(36, 32, 17, 9, 0, 2)
    s.path("M 25 30 Q 28 36 31 30", (25, 30, 31, 36), None, 0, 2)
    s.path("M 41 30 Q 44 36 47 30", (41, 30, 47, 36), None, 0, 2)
    s.circle(24, 38, 3, 12)
    s.circle(48, 38, 3, 12)
    s.path("M 31 41 Q 36 47 41 41", (31, 41, 41, 47), None, 0, 2)
    s.path("M 33 17 Q 36 11 40 15", (33, 11, 40, 17), None, 6, 2)
    for x in (26, 46):
        s.circle(x, 60, 5, 9, 0, 2)


def fact_tictactoe(s):
    ground(s, 9)
    for k in (1, 2):
        s.line(6 + 20 * k, 6, 6 + 20 * k, 68, 0, 3)
        s.line(6, 6 + 20 * k + k, 66, 6 + 20 * k + k, 0, 3)
    def cell(c, r):
        return 16 + 20 * c, 16 + 21 * r
    for c, r in ((0, 0), (1, 1), (2, 0)):
        x, y = cell(c, r)
        s.line(x - 6, y - 6, x + 6, y + 6, 4, 4)
        s.line(x - 6, y + 6, x + 6, y - 6, 4, 4)
    for c, r in ((0, 1), (2, 2), (1, 2)):
        x, y = cell(c, r)
        s.circle(x, y, 6, None, 1, 3)


def small_tree(s, x, y, crown, trunk=6):
    s.rect(x - 2, y - 4, 4, 10, trunk)
    if crown is not None:
        s.circle(x, y - 10, 9, crown, 0, 1)


def fact_seasons(s):
    # Four small pictures: spring, summer, autumn and winter.
    s.rect(0, 0, 36, 37, 10)
    s.rect(36, 0, 36, 37, 11)
    s.rect(0, 37, 36, 37, 9)
    s.rect(36, 37, 36, 37, 15)
    # Spring: a green tree in pink blossom.
    small_tree(s, 18, 26, 2)
    s.rect(0, 32, 36, 5, 2)
    for x, y in ((13, 12), (21, 11), (17, 18), (24, 17), (11, 19)):
        s.circle(x, y, 2, 12)
    # Summer: a full green tree under the Sun.
    s.circle(64, 7, 5, 14, 13, 1)
    small_tree(s, 50, 26, 2)
    s.rect(36, 32, 36, 5, 2)
    # Autumn: orange and red leaves, some falling.
    small_tree(s, 18, 63, 13)
    s.rect(0, 69, 36, 5, 6)
    for x, y in ((5, 62), (30, 60), (28, 48), (7, 48)):
        s.ellipse(x, y, 3, 2, 4)
    # Winter: a bare tree in the snow, snowflakes falling.
    s.rect(51, 52, 3, 17, 6)
    s.line(52, 58, 44, 48, 6, 2)
    s.line(52, 56, 60, 45, 6, 2)
    s.line(52, 62, 62, 54, 6, 2)
    s.rect(36, 67, 36, 7, 7)
    for x, y in ((42, 44), (67, 43), (42, 59), (66, 61)):
        s.line(x - 2, y, x + 2, y, 1, 1)
        s.line(x, y - 2, x, y + 2, 1, 1)
    s.line(36, 0, 36, 74, 0, 2)
    s.line(0, 37, 72, 37, 0, 2)


def fact_cheetah(s):
    ground(s)
    s.rect(0, 66, 72, 8, 10)
    # Running: legs stretched out front and back, the long tail behind.
    for x1, y1, x2, y2 in ((20, 42, 4, 54), (24, 44, 12, 62), (46, 42, 64, 52),
                           (42, 44, 56, 62)):
        s.line(x1, y1, x2, y2, 0, 6)
        s.line(x1, y1, x2, y2, 14, 3)
    s.path("M 14 36 Q 4 34 2 24", (2, 24, 14, 36), None, 0, 5)
    s.path("M 14 36 Q 4 34 2 24", (2, 24, 14, 36), None, 14, 2)
    s.ellipse(32, 38, 20, 9, 14, 0, 2)
    for x in (52, 61):
        s.circle(x, 19, 3, 14, 0, 2)
    s.ellipse(58, 27, 10, 8, 14, 0, 2)
    s.ellipse(66, 30, 4, 3, 9, 0, 1)
    s.circle(68, 28, 1, 0)
    s.circle(59, 25, 2, 0)
    # The black "tear" line from the eye to the mouth.
    s.line(58, 27, 61, 33, 0, 2)
    for x, y in ((18, 35), (26, 32), (34, 35), (42, 33), (24, 41), (38, 42), (46, 38),
                 (30, 38), (14, 40)):
        s.circle(x, y, 2, 0)


def fact_ball(s):
    ground(s, 11)
    s.rect(0, 60, 72, 14, 2)
    s.circle(36, 37, 28, 15, 0, 2)

    def at(r, degrees, cx=36, cy=37):
        a = math.radians(degrees)
        return (round(cx + r * math.sin(a)), round(cy - r * math.cos(a)))
    # A black patch in the middle; a seam runs out from each of its corners to a patch at the
    # rim.
    s.poly([at(9, 72 * i) for i in range(5)], 0)
    for i in range(5):
        s.line(*at(9, 72 * i), *at(16, 72 * i), 0, 2)
        s.poly([at(8, 72 * i + 180 + 72 * j, *at(21, 72 * i)) for j in range(5)], 0)
    s.circle(36, 37, 28, None, 0, 2)


def fact_senses(s):
    ground(s)
    # A child's face: eyes to see, ears to hear, a nose to smell, a tongue to taste, and a
    # hand to touch.
    s.ellipse(13, 36, 5, 8, 9, 0, 2)
    s.ellipse(55, 36, 5, 8, 9, 0, 2)
    s.circle(34, 38, 21, 9, 0, 2)
    s.path("M 13 32 Q 14 12 34 14 Q 54 12 55 32 Q 46 22 34 24 Q 22 22 13 32 Z",
           (13, 12, 55, 32), 6, 0, 2)
    for x in (26, 42):
        s.circle(x, 35, 5, 15, 0, 1)
        s.circle(x, 35, 3, 1)
        s.circle(x - 1, 34, 1, 15)
    s.path("M 34 38 L 31 45 L 36 45", (31, 38, 36, 45), None, 0, 2)
    s.path("M 25 49 Q 34 59 43 49 Z", (25, 49, 43, 59), 4, 0, 2)
    s.ellipse(34, 55, 4, 3, 12)
    # The hand, waving.
    s.rect(58, 48, 11, 14, 9, 0, 2, rx=3)
    for k in range(4):
        s.rect(58 + 3 * k, 38, 3, 12, 9, 0, 1, rx=1)
    s.rect(53, 52, 7, 4, 9, 0, 1, rx=2)


FACTS = [
    ("sun", "the Sun with its rays", fact_sun),
    ("moon", "the full Moon with craters in a starry sky", fact_moon),
    ("earth", "the Earth: blue oceans and green land", fact_earth),
    ("saturn", "the planet Saturn with its ring", fact_saturn),
    ("snowflake", "a snowflake with 6 arms", fact_snowflake),
    ("tooth", "a smiling tooth", fact_tooth),
    ("bone", "a bone", fact_bone),
    ("heart", "a red heart", fact_heart),
    ("elephant", "an elephant with its trunk and tusk", fact_elephant),
    ("giraffe", "a giraffe with its long neck", fact_giraffe),
    ("mountain", "a snowy mountain with a flag on the top", fact_mountain),
    ("rocket", "a rocket with flames", fact_rocket),
    ("piano", "piano keys, white and black", fact_piano),
    ("crab", "a red crab: 2 claws and 8 legs", fact_crab),
    ("chessboard", "a chessboard of 64 squares with 2 pawns", fact_chessboard),
    ("dollar", "a green dollar bill", fact_dollar),
    ("tree", "a tall pine tree", fact_tree),
    ("whale", "a whale with its spout", fact_whale),
    ("bee", "a honey bee", fact_bee),
    ("snowman", "a snowman", fact_snowman),
    ("rings", "the 5 Olympic rings", fact_rings),
    ("baby", "a newborn baby in a blanket", fact_baby),
    ("tictactoe", "a game of tic-tac-toe on 9 squares", fact_tictactoe),
    ("seasons", "the 4 seasons: spring, summer, autumn, winter", fact_seasons),
    ("cheetah", "a running cheetah", fact_cheetah),
    ("ball", "a soccer ball on the grass", fact_ball),
    ("senses", "a face and a hand: the 5 senses", fact_senses),
]
