#!/usr/bin/python3
"""Saves what an X display shows as a PNG: python3 scripts/screenshot.py :99 shot.png"""
import struct
import sys
import zlib

from Xlib import X, display as xdisplay


def main(name, path):
    d = xdisplay.Display(name)
    root = d.screen().root
    g = root.get_geometry()
    raw = root.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data
    rows = []
    for y in range(g.height):
        line = raw[y * g.width * 4:(y + 1) * g.width * 4]
        rgb = bytearray(g.width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(b"\0" + bytes(rgb))

    def chunk(t, b):
        return struct.pack(">I", len(b)) + t + b + struct.pack(">I", zlib.crc32(t + b) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", g.width, g.height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
    d.close()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: screenshot.py DISPLAY FILE.png")
    main(sys.argv[1], sys.argv[2])
