#!/usr/bin/python3
"""Checks for the end-to-end tests of the SDL host, on its screenshots (indexed PNG files) and
on pictures of its window (PPM, from ImageMagick's import).

  display_check.py png FILE             FILE is a 640 x 350 indexed PNG of at most 16 colours
  display_check.py same A B             two screenshots hold the same pixels and palette
  display_check.py pattern FILE         FILE holds host_demo's test pattern
  display_check.py window PPM PNG       the window shows PNG, 4:3 and letterboxed, pixel for pixel
  display_check.py cursor PPM PNG X Y   as window, except for a cursor drawn in colours 0 and 15
                                        whose tip is at window pixel (X, Y)
  display_check.py centre W H X Y       window pixel in the middle of those showing screen
                                        pixel (X, Y) in a W x H window
Exits 0 when the check holds, 1 with a reason otherwise.
"""
import struct
import sys
import zlib

SCREEN_W, SCREEN_H = 640, 350


def fail(message):
    print("display_check: " + message)
    sys.exit(1)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + ": not a PNG file")
    pos, chunks = 8, []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if pos + 12 + length > len(data):
            fail(path + ": truncated chunk")
        chunks.append((kind, data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    header = dict(chunks).get(b"IHDR")
    if header is None:
        fail(path + ": no IHDR")
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if colour_type != 3:
        fail("%s: colour type %d, not indexed" % (path, colour_type))
    if depth not in (1, 2, 4, 8) or interlace != 0:
        fail("%s: bit depth %d, interlace %d" % (path, depth, interlace))
    plte = dict(chunks).get(b"PLTE", b"")
    palette = [tuple(plte[i:i + 3]) for i in range(0, len(plte) - 2, 3)]
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    row_bytes = (width * depth + 7) // 8
    if len(raw) != height * (row_bytes + 1):
        fail(path + ": image data of the wrong size")
    pixels, previous = [], bytearray(row_bytes)
    for y in range(height):
        start = y * (row_bytes + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + row_bytes])
        for i in range(row_bytes):
            left = row[i - 1] if i > 0 else 0
            up = previous[i]
            corner = previous[i - 1] if i > 0 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[i] = (row[i] + pred) & 255
            elif kind != 0:
                fail(path + ": bad filter type")
        previous = row
        per_byte = 8 // depth
        indices = []
        for x in range(width):
            byte = row[x // per_byte]
            shift = 8 - depth * (x % per_byte + 1)
            indices.append((byte >> shift) & ((1 << depth) - 1))
        pixels.append(indices)
    return width, height, palette, pixels


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        fail(path + ": not an 8-bit P6 picture")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    if len(pixels) != width * height * 3:
        fail(path + ": picture data of the wrong size")
    return width, height, pixels


def viewport(width, height):
    if width * 480 >= height * 640:
        vh, vw = height, height * 640 // 480
    else:
        vw, vh = width, width * 480 // 640
    return (width - vw) // 2, (height - vh) // 2, vw, vh


def screen_coordinate(offset, extent, screen_extent):
    return (2 * offset + 1) * screen_extent // (2 * extent)


def middle_showing(s, extent, screen_extent):
    shown = [o for o in range(extent) if screen_coordinate(o, extent, screen_extent) == s]
    return (shown[0] + shown[-1]) // 2


def expected_window(width, height, palette, pixels):
    """Rows of RGB bytes the window should show."""
    vx, vy, vw, vh = viewport(width, height)
    colours = [bytes(c) for c in palette] + [b"\0\0\0"] * (16 - len(palette))
    columns = [screen_coordinate(o, vw, SCREEN_W) for o in range(vw)]
    black_left, black_right = b"\0\0\0" * vx, b"\0\0\0" * (width - vx - vw)
    rows = []
    for y in range(height):
        if y < vy or y >= vy + vh:
            rows.append(b"\0\0\0" * width)
            continue
        source = pixels[screen_coordinate(y - vy, vh, SCREEN_H)]
        rows.append(black_left + b"".join(colours[source[c]] for c in columns) + black_right)
    return rows


def compare_window(ppm_path, png_path, cursor=None):
    width, height, shot = read_ppm(ppm_path)
    png_w, png_h, palette, pixels = read_png(png_path)
    if (png_w, png_h) != (SCREEN_W, SCREEN_H):
        fail(png_path + ": not 640 x 350")
    rows = expected_window(width, height, palette, pixels)
    outline, fill = bytes(palette[0]), bytes(palette[15])
    wrong, cursor_pixels, first = 0, 0, None
    for y in range(height):
        got = shot[y * width * 3:(y + 1) * width * 3]
        if got == rows[y]:
            continue
        for x in range(width):
            g, e = got[x * 3:x * 3 + 3], rows[y][x * 3:x * 3 + 3]
            if g == e:
                continue
            if cursor and 0 <= x - cursor[0] < 120 and 0 <= y - cursor[1] < 200 and g in (
                    outline, fill):
                cursor_pixels += 1
                continue
            wrong += 1
            if first is None:
                first = (x, y, tuple(g), tuple(e))
    if wrong:
        fail("%d window pixels differ; first at %s: shown %s, expected %s" % (
            wrong, first[:2], first[2], first[3]))
    if cursor and cursor_pixels < 100:
        fail("no cursor drawn at %s (%d pixels)" % (cursor, cursor_pixels))
    print("window %dx%d shows the screen exactly%s" % (
        width, height, " with a cursor of %d pixels" % cursor_pixels if cursor else ""))


def main(args):
    if len(args) == 2 and args[0] == "png":
        w, h, palette, _ = read_png(args[1])
        if (w, h) != (SCREEN_W, SCREEN_H) or not 0 < len(palette) <= 16:
            fail("%s: %dx%d with %d colours" % (args[1], w, h, len(palette)))
        print("%s: %dx%d indexed, %d colours" % (args[1], w, h, len(palette)))
    elif len(args) == 3 and args[0] == "same":
        if read_png(args[1]) != read_png(args[2]):
            fail(args[1] + " and " + args[2] + " differ")
    elif len(args) == 2 and args[0] == "pattern":
        _, _, _, pixels = read_png(args[1])
        for y in range(SCREEN_H):
            for x in range(SCREEN_W):
                if pixels[y][x] != (x * 7 + y * 3 + x // 16) % 16:
                    fail("%s: pixel (%d, %d) is %d" % (args[1], x, y, pixels[y][x]))
    elif len(args) == 3 and args[0] == "window":
        compare_window(args[1], args[2])
    elif len(args) == 5 and args[0] == "cursor":
        compare_window(args[1], args[2], (int(args[3]), int(args[4])))
    elif len(args) == 5 and args[0] == "centre":
        w, h, sx, sy = map(int, args[1:])
        vx, vy, vw, vh = viewport(w, h)
        print(vx + middle_showing(sx, vw, SCREEN_W), vy + middle_showing(sy, vh, SCREEN_H))
    else:
        fail("usage: see the top of this file")


if __name__ == "__main__":
    main(sys.argv[1:])
