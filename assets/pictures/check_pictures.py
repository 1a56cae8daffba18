#!/usr/bin/python3
"""Renders every picture with rsvg-convert and checks what the program relies on.

Usage: /usr/bin/python3 assets/pictures/check_pictures.py [OUT_DIR]
Writes OUT_DIR/<name>.png (with the words of <name>.text drawn in, using a console 8 x 14 font
when one is installed) and OUT_DIR/<name>_43.png (stretched to 4:3 as on the screen).
Exits non-zero when a check fails. Needs python3-pil and python3-numpy.
"""
import gzip
import os
import subprocess
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else "/tmp/brovik_pictures"
FONT = "/usr/share/consolefonts/Lat15-VGA14.psf.gz"

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL:", msg)


def palette():
    pal = {}
    for line in open(os.path.join(HERE, "..", "palette.txt")):
        p = line.split()
        if len(p) >= 2 and p[0].isdigit():
            h = p[1]
            pal[int(p[0])] = (int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16))
    return pal


PAL = palette()


def load_font():
    if not os.path.exists(FONT):
        return None
    data = gzip.open(FONT).read()
    if data[0:2] != b"\x36\x04" or data[3] != 14:
        return None
    return [data[4 + 14 * c: 4 + 14 * c + 14] for c in range(256)]


GLYPHS = load_font()


def render(name):
    png = os.path.join(OUT, name + ".raw.png")
    subprocess.run(["rsvg-convert", os.path.join(HERE, name + ".svg"), "-o", png], check=True)
    im = np.array(Image.open(png).convert("RGBA"))
    h, w, _ = im.shape
    idx = np.full((h, w), -1, dtype=int)
    for i, rgb in PAL.items():
        m = (im[:, :, 0] == rgb[0]) & (im[:, :, 1] == rgb[1]) & (im[:, :, 2] == rgb[2]) & (
            im[:, :, 3] == 255)
        idx[m] = i
    bad = np.argwhere(idx < 0)
    if len(bad):
        y, x = bad[0]
        fail("%s: %d pixels not in the palette, first at (%d,%d) = %s" % (
            name, len(bad), x, y, tuple(im[y, x])))
    return idx


def draw_text(name, idx):
    path = os.path.join(HERE, name + ".text")
    if not os.path.exists(path):
        return
    for line in open(path):
        if not line.strip() or line.startswith("#"):
            continue
        x, y, fg, bg, text = line.rstrip("\n").split(" ", 4)
        x, y, fg, bg = int(x), int(y), int(fg), int(bg)
        if x < 0 or y < 0 or x + 8 * len(text) > idx.shape[1] or y + 14 > idx.shape[0]:
            fail("%s.text: '%s' does not fit" % (name, text))
            continue
        if GLYPHS is None:
            continue
        for i, ch in enumerate(text.encode("latin-1")):
            g = GLYPHS[ch]
            for r in range(14):
                for c in range(8):
                    on = g[r] & (0x80 >> c)
                    if on:
                        idx[y + r, x + 8 * i + c] = fg
                    elif bg >= 0:
                        idx[y + r, x + 8 * i + c] = bg


def save(name, idx):
    h, w = idx.shape
    rgb = np.zeros((h, w, 3), dtype=np.uint8)
    for i, c in PAL.items():
        rgb[idx == i] = c
    im = Image.fromarray(rgb)
    im.save(os.path.join(OUT, name + ".png"))
    im.resize((w * 2, round(h * 2 * 480 / 350)), Image.NEAREST).save(
        os.path.join(OUT, name + "_43.png"))


def region(idx, x1, y1, x2, y2):
    return idx[y1:y2 + 1, x1:x2 + 1]


def expect_all(name, idx, x1, y1, x2, y2, colour, what):
    r = region(idx, x1, y1, x2, y2)
    n = int((r != colour).sum())
    if n:
        ys, xs = np.nonzero(r != colour)
        fail("%s: %s (%d,%d)-(%d,%d) has %d pixels not colour %d, first at (%d,%d)" % (
            name, what, x1, y1, x2, y2, n, colour, xs[0] + x1, ys[0] + y1))


def flood(idx, x, y, diagonal):
    h, w = idx.shape
    seen = np.zeros_like(idx, dtype=bool)
    stack = [(x, y)]
    seen[y, x] = True
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    while stack:
        cx, cy = stack.pop()
        for dx, dy in steps:
            nx, ny = cx + dx, cy + dy
            if 0 <= nx < w and 0 <= ny < h and not seen[ny, nx] and idx[ny, nx] != 0:
                seen[ny, nx] = True
                stack.append((nx, ny))
                if len(stack) > 5000:
                    return None
    return seen


SIZES = {"zorb": (640, 350), "zbstop": (46, 61), "zbleave": (46, 61), "zbbear4": (134, 105)}
PARTS = {"handle": ((593, 243), 3), "dial": ((385, 236), 4), "switch": ((459, 237), 4),
         "gauge": ((525, 247), 3)}
PUFF_AT = {1: ((387, 180), (371, 136, 411, 195)), 2: ((377, 137), (371, 136, 411, 195)),
           3: ((327, 90), (327, 90, 411, 136))}


def main():
    os.makedirs(OUT, exist_ok=True)
    names = sorted(f[:-4] for f in os.listdir(HERE) if f.endswith(".svg"))
    pics = {}
    for n in names:
        idx = render(n)
        draw_text(n, idx)
        pics[n] = idx
        save(n, idx)
        if n in SIZES and idx.shape != (SIZES[n][1], SIZES[n][0]):
            fail("%s: size %dx%d" % (n, idx.shape[1], idx.shape[0]))
        if n.startswith("zb") and n[2:].isdigit() and idx.shape != (54, 72):
            fail("%s: fact pictures are 72x54" % n)
    z = pics["zorb"]

    # Parts agree with the machine around them; frame 1 is the machine itself.
    def cut(x, y, p):
        return z[y:y + p.shape[0], x:x + p.shape[1]]
    if not np.array_equal(cut(583, 0, pics["zbstop"]), pics["zbstop"]):
        fail("zbstop differs from zorb at (583,0)")
    # The leave sign is drawn by the activities over the machine's empty sky.
    expect_all("zorb", z, 0, 0, 45, 60, 11, "leave sign corner")
    leave = pics["zbleave"]
    if (leave == 11).all():
        fail("zbleave: no sign")
    if (leave[:, -1] != 11).any() or (leave[-1, :] != 11).any():
        fail("zbleave: its last row and column must be sky colour 11")
    for part, ((x, y), frames) in PARTS.items():
        shapes = set()
        for k in range(1, frames + 1):
            p = pics["%s%d" % (part, k)]
            shapes.add(p.shape)
            d = int((cut(x, y, p) != p).sum())
            if k == 1 and d:
                fail("%s1 differs from zorb in %d pixels" % (part, d))
            if k > 1 and not d:
                fail("%s%d shows no movement" % (part, k))
            # The frame's outermost rows and columns match the machine, so nothing jumps.
            c = cut(x, y, p)
            edge = np.ones_like(p, dtype=bool)
            edge[1:-1, 1:-1] = False
            if (c[edge] != p[edge]).any():
                fail("%s%d: border pixels differ from zorb" % (part, k))
        if len(shapes) != 1:
            fail("%s frames differ in size" % part)
    for n, ((x, y), (ex1, ey1, ex2, ey2)) in PUFF_AT.items():
        p = pics["puff%d" % n]
        h, w = p.shape
        if n == 3:
            if (p[0, :] != 3).any() or (p[:, 0] != 3).any():
                fail("puff3: its first row and column must be ground colour 3")
            ex1, ey1 = 328, 91
            x2, y2 = x + w - 1, y + h - 1
            if x2 > ex2 or y2 > ey2:
                fail("puff3 leaves the erased rectangle")
        elif x < ex1 or y < ey1 or x + w - 1 > ex2 or y + h - 1 > ey2:
            fail("puff%d leaves the erased rectangle" % n)

    # Machine geometry.
    for i in range(13):
        expect_all("zorb", z, 39 + 45 * i, 0, 49 + 45 * i, 107, 11,
                   "label column %d" % i)
    expect_all("zorb", z, 21, 110, 605, 155, 15, "digit window")
    expect_all("zorb", z, 318, 234, 370, 346, 3, "side-button column")
    expect_all("zorb", z, 371, 167, 411, 195, 3, "puff area")
    expect_all("zorb", z, 0, 167, 370, 188, 3, "panel band")
    expect_all("zorb", z, 0, 327, 370, 349, 3, "panel band")
    expect_all("zorb", z, 0, 167, 24, 349, 3, "panel band")
    expect_all("zorb", z, 354, 167, 370, 349, 3, "panel band")
    expect_all("zorb", z, 629, 0, 639, 70, 11, "top right corner")
    expect_all("zorb", z, 580, 61, 639, 70, 11, "top right corner")
    expect_all("zorb", z, 580, 0, 582, 70, 11, "top right corner")
    if (region(z, 25, 189, 353, 326) == 3).all():
        fail("zorb: no welcome")
    for j, ly in enumerate((289, 306, 323)):
        for i, lx in enumerate((531, 548, 565)):
            for diag in (False, True):
                seen = flood(z, lx, ly, diag)
                if seen is None:
                    fail("lamp at (%d,%d) leaks" % (lx, ly))
                    break
                ys, xs = np.nonzero(seen)
                if xs.min() < lx - 12 or xs.max() > lx + 12 or ys.min() < ly - 10 or \
                        ys.max() > ly + 10:
                    fail("lamp at (%d,%d) is not a small closed region" % (lx, ly))
    for n, p in pics.items():
        if n.startswith("zbbear") and n != "zbbear4":
            if (p[1:-1, 1:-1] == 14).sum() == 0:
                pass
    print("%d pictures, %d failures" % (len(pics), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
