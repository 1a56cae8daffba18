#!/usr/bin/python3
"""Checks of the number entry on the program's screenshots (indexed 640 x 350 PNG files).

  entry_check.py written FILE N    the digit window holds N digits in the entry colour, right-
                                   aligned, and the words box below shows one line of words
  entry_check.py cleared FILE      no digits, no words box: the entry has been put away
Exits 0 when the check holds, 1 with a reason otherwise.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from display_check import fail, read_png  # noqa: E402

ENTRY_INK, WORDS_FILL, WORDS_INK, GROUND, WINDOW = 5, 5, 9, 3, 15


def count(pixels, x1, y1, x2, y2, colour):
    return sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if pixels[y][x] == colour)


def inked_cells(pixels):
    return "".join("#" if count(pixels, 35 + 45 * i, 112, min(605, 79 + 45 * i), 153, ENTRY_INK) > 20
                   else " " for i in range(13))


def main():
    if len(sys.argv) < 3:
        fail(__doc__)
    width, height, _, pixels = read_png(sys.argv[2])
    if (width, height) != (640, 350):
        fail("screenshot is %dx%d" % (width, height))
    if sys.argv[1] == "written":
        digits = int(sys.argv[3])
        want = " " * (13 - digits) + "#" * digits
        if inked_cells(pixels) != want:
            fail("digit cells [%s], expected [%s]" % (inked_cells(pixels), want))
        if pixels[300][100] != WORDS_FILL:
            fail("no words box at (3,252)-(307,344)")
        if count(pixels, 15, 263, 300, 276, WORDS_INK) == 0:
            fail("no words on the first line of the box")
        if count(pixels, 15, 278, 300, 340, WORDS_INK) != 0:
            fail("words below the first line")
    elif sys.argv[1] == "cleared":
        if inked_cells(pixels) != " " * 13:
            fail("digits left in the window: [%s]" % inked_cells(pixels))
        if count(pixels, 1, 250, 308, 346, GROUND) != 308 * 97:
            fail("the words box was not erased")
        if count(pixels, 318, 234, 370, 346, GROUND) != 53 * 113:
            fail("the side buttons were not erased")
    else:
        fail(__doc__)


if __name__ == "__main__":
    main()
