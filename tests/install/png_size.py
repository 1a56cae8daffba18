#!/usr/bin/python3
"""png_size.py FILE SIZE: exit 0 when FILE is a PNG of SIZE x SIZE pixels with an alpha channel
that something is drawn in (neither empty nor fully opaque: an icon on a transparent ground)."""
import struct
import sys
import zlib


def main():
    path, size = sys.argv[1], int(sys.argv[2])
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        print("%s: not a PNG" % path)
        return 1
    pos, idat, header = 8, b"", None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if header is None:
        print("%s: no header" % path)
        return 1
    width, height, depth, colour, _, _, interlace = header
    if (width, height) != (size, size):
        print("%s: %d x %d" % (path, width, height))
        return 1
    if (depth, colour, interlace) != (8, 6, 0):
        print("%s: not 8-bit RGBA (depth %d, colour type %d)" % (path, depth, colour))
        return 1
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    alphas = [row[i] for row in rows for i in range(3, stride, 4)]
    opaque = sum(1 for v in alphas if v == 255)
    if opaque < len(alphas) // 2 or opaque == len(alphas):
        print("%s: %d of %d pixels opaque" % (path, opaque, len(alphas)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
