#!/usr/bin/env python3
"""Draws the program's pictures into app/resources/*.png and its desktop icons (scalable SVG and
48/128/256 PNG) into data/icons/hicolor/.

A tiny anti-aliased rasteriser (4 x 4 samples per pixel) over simple shapes, so the pictures are
made from this file alone: run it again after changing a drawing and commit the PNGs."""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "app", "resources")
ICONS = os.path.join(ROOT, "data", "icons", "hicolor")
APP_ID = "org.lecternix.Lecternix"
S = 4  # samples per pixel along each axis


def hexcol(c, a=1.0):
    c = c.lstrip("#")
    return (int(c[0:2], 16) / 255, int(c[2:4], 16) / 255, int(c[4:6], 16) / 255, a)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # premultiplied RGBA

    def fill(self, shape, colour, alpha=1.0):
        r, g, b, a = hexcol(colour, alpha)
        x0, y0, x1, y1 = shape.box
        for py in range(max(0, int(y0) - 1), min(self.h, int(math.ceil(y1)) + 1)):
            for px in range(max(0, int(x0) - 1), min(self.w, int(math.ceil(x1)) + 1)):
                n = 0
                for sy in range(S):
                    for sx in range(S):
                        if shape.inside(px + (sx + 0.5) / S, py + (sy + 0.5) / S):
                            n += 1
                if not n:
                    continue
                k = a * n / (S * S)
                p = self.px[py * self.w + px]
                p[0] = r * k + p[0] * (1 - k)
                p[1] = g * k + p[1] * (1 - k)
                p[2] = b * k + p[2] * (1 - k)
                p[3] = k + p[3] * (1 - k)

    def save(self, name):
        rows = []
        for y in range(self.h):
            row = bytearray(b"\0")
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                row += bytes(max(0, min(255, round(v * 255))) for v in (r, g, b, a))
            rows.append(bytes(row))

        def chunk(t, data):
            return struct.pack(">I", len(data)) + t + data + struct.pack(">I", zlib.crc32(t + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


def num(v):
    return f"{v:.3f}".rstrip("0").rstrip(".")


class SvgCanvas:
    """Records the same drawing as SVG elements, for the scalable icon (rectangles and strokes only)."""

    def __init__(self, w, h):
        self.w, self.h, self.items = w, h, []

    def fill(self, shape, colour, alpha=1.0):
        opacity = "" if alpha == 1.0 else f' opacity="{num(alpha)}"'
        self.items.append(shape.svg(colour) + opacity + "/>")

    def save(self, name):
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n' + "".join(f"  {i}\n" for i in self.items) + "</svg>\n")
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)


class Shape:
    def __or__(self, other):
        return Union(self, other)

    def __sub__(self, other):
        return Minus(self, other)


class Rect(Shape):
    def __init__(self, x0, y0, x1, y1, radius=0.0):
        self.box, self.r = (x0, y0, x1, y1), radius

    def svg(self, colour):
        x0, y0, x1, y1 = self.box
        return (f'<rect x="{num(x0)}" y="{num(y0)}" width="{num(x1 - x0)}" height="{num(y1 - y0)}" '
                f'rx="{num(self.r)}" fill="{colour}"')

    def inside(self, x, y):
        x0, y0, x1, y1 = self.box
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        r = self.r
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry=None):
        ry = rx if ry is None else ry
        self.c, self.rad = (cx, cy), (rx, ry)
        self.box = (cx - rx, cy - ry, cx + rx, cy + ry)

    def inside(self, x, y):
        return ((x - self.c[0]) / self.rad[0]) ** 2 + ((y - self.c[1]) / self.rad[1]) ** 2 <= 1


class Poly(Shape):
    def __init__(self, *pts):
        self.pts = pts
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def inside(self, x, y):
        n, c = len(self.pts), False
        for i in range(n):
            (xa, ya), (xb, yb) = self.pts[i], self.pts[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                c = not c
        return c


class Line(Shape):
    """A stroke with round ends."""

    def __init__(self, x0, y0, x1, y1, width):
        self.a, self.b, self.hw = (x0, y0), (x1, y1), width / 2
        self.box = (min(x0, x1) - self.hw, min(y0, y1) - self.hw, max(x0, x1) + self.hw, max(y0, y1) + self.hw)

    def svg(self, colour):
        (ax, ay), (bx, by) = self.a, self.b
        return (f'<line x1="{num(ax)}" y1="{num(ay)}" x2="{num(bx)}" y2="{num(by)}" stroke="{colour}" '
                f'stroke-width="{num(self.hw * 2)}" stroke-linecap="round"')

    def inside(self, x, y):
        (ax, ay), (bx, by) = self.a, self.b
        dx, dy = bx - ax, by - ay
        t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= self.hw ** 2


class Union(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.box = (min(a.box[0], b.box[0]), min(a.box[1], b.box[1]), max(a.box[2], b.box[2]),
                    max(a.box[3], b.box[3]))

    def inside(self, x, y):
        return self.a.inside(x, y) or self.b.inside(x, y)


class Minus(Shape):
    def __init__(self, a, b):
        self.a, self.b, self.box = a, b, a.box

    def inside(self, x, y):
        return self.a.inside(x, y) and not self.b.inside(x, y)


def ring(cx, cy, r, width):
    return Ellipse(cx, cy, r) - Ellipse(cx, cy, r - width)


# Colours of the window's scheme.
ORANGE, YELLOW, CYAN, WHITE = "#FF8000", "#FFD400", "#00D8FF", "#FCFCFC"
GREY, DARK, BLUE, RED, GREEN = "#9A9A9A", "#282828", "#0160FE", "#E83A3A", "#35C759"


def program_icon(size, canvas=Canvas):
    c, k = canvas(size, size), size / 64
    c.fill(Rect(4 * k, 8 * k, 60 * k, 44 * k, 4 * k), ORANGE)
    c.fill(Rect(8 * k, 12 * k, 56 * k, 40 * k, 2 * k), "#3A3A3A")
    c.fill(Rect(13 * k, 17 * k, 51 * k, 22 * k, 1 * k), YELLOW)
    for i, w in enumerate((30, 22, 26)):
        c.fill(Rect(13 * k, (26 + i * 4.5) * k, (13 + w) * k, (28.5 + i * 4.5) * k, 1 * k), WHITE)
    for x in (22, 32, 42):
        c.fill(Line(32 * k, 45 * k, x * k, 60 * k, 4 * k), "#C0C0C0")
    return c


def tray_button(arrow, bar):
    # A window shrinking down into the tray.
    c = Canvas(18, 22)
    c.fill(Rect(2, 2, 16, 11, 1.5) - Rect(3.5, 5, 14.5, 9.5), bar)
    c.fill(Line(9, 9, 9, 16, 2.2), arrow)
    c.fill(Poly((4.5, 13.5), (13.5, 13.5), (9, 18.5)), arrow)
    c.fill(Rect(2, 19, 16, 21, 1), bar)
    return c


def presentation_program():
    c = Canvas(66, 66)
    c.fill(Rect(3, 3, 63, 63, 9), ORANGE)
    c.fill(Rect(11, 13, 55, 43, 2), WHITE)
    for x, h in ((17, 10), (26, 18), (35, 13), (44, 22)):
        c.fill(Rect(x, 39 - h, x + 6, 39), ORANGE if x != 44 else "#C85A00")
    c.fill(Line(33, 43, 33, 50, 3), WHITE)
    c.fill(Line(22, 55, 33, 48, 3) | Line(44, 55, 33, 48, 3), WHITE)
    return c


def page(c, x, y, w, h, fold, colour, lines):
    body = Poly((x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h))
    c.fill(body, colour)
    c.fill(Poly((x + w - fold, y), (x + w, y + fold), (x + w - fold, y + fold)), "#C8C8C8")
    for i in range(lines):
        c.fill(Rect(x + 6, y + 20 + i * 7, x + w - 8 - (i % 2) * 8, y + 23 + i * 7, 1.5), "#7A7A7A")


def open_files():
    c = Canvas(66, 66)
    page(c, 6, 4, 38, 48, 10, "#BDBDBD", 0)
    page(c, 20, 14, 40, 48, 11, WHITE, 4)
    c.fill(Rect(26, 21, 48, 29, 1.5), ORANGE)
    return c


def click_indicator():
    c = Canvas(30, 24)
    c.fill(ring(11, 10, 8.5, 2), GREEN, 0.55)
    c.fill(Poly((11, 6), (11, 22), (15, 18), (18, 23.5), (20.5, 22.3), (17.6, 17), (23, 16.5)), GREEN)
    return c


def build_indicator():
    c = Canvas(30, 24)
    for i in range(3):
        c.fill(Rect(4 + i * 4, 17 - i * 6, 26, 21 - i * 6, 1.5), YELLOW, 1.0 - i * 0.25)
    return c


def resize_picture():
    c = Canvas(97, 59)
    c.fill(Rect(8, 6, 66, 46, 3) - Rect(11, 14, 63, 43), "#C0C0C0")
    c.fill(Rect(11, 9, 20, 11.5, 1), "#3A3A3A")
    c.fill(Rect(22, 14, 90, 54, 3), DARK)
    c.fill(Rect(22, 14, 90, 54, 3) - Rect(25, 22, 87, 51), CYAN)
    c.fill(Rect(25, 17, 34, 19.5, 1), DARK)
    c.fill(Line(58, 25, 80, 45, 3.5), CYAN)
    c.fill(Poly((50, 21), (64, 21), (50, 35)), CYAN)
    c.fill(Poly((86, 49), (72, 49), (86, 35)), CYAN)
    return c


def spy_picture():
    c = Canvas(100, 54)
    eye = Ellipse(50, 27, 40, 20) - Ellipse(50, 27, 37, 17)
    c.fill(eye, WHITE)
    c.fill(Ellipse(50, 27, 14), CYAN)
    c.fill(Ellipse(50, 27, 6.5), DARK)
    c.fill(Ellipse(45, 22, 3), WHITE, 0.9)
    return c


def unsaved_marker():
    c = Canvas(18, 18)
    body = Poly((1.5, 1.5), (13.5, 1.5), (16.5, 4.5), (16.5, 16.5), (1.5, 16.5))
    c.fill(body, RED)
    c.fill(Rect(5, 1.5, 12, 6.5, 0.5), WHITE)
    c.fill(Rect(9.5, 2.5, 11, 5.5), RED)
    c.fill(Rect(4, 9.5, 14, 16.5, 1), WHITE)
    return c


def show_running():
    c = Canvas(66, 66)
    c.fill(Ellipse(33, 33, 30), GREEN)
    c.fill(Ellipse(33, 33, 25), "#1F6F35")
    c.fill(Poly((26, 19), (26, 47), (49, 33)), WHITE)
    return c


def companion_picture():
    # The camera tool the info panel points to: a lens on a small tripod.
    c = Canvas(105, 143)
    c.fill(Rect(4, 4, 101, 139, 10), "#1F1F1F")
    c.fill(Rect(14, 36, 91, 90, 8), "#464646")
    c.fill(Rect(22, 28, 46, 38, 3), "#464646")
    c.fill(Ellipse(78, 44, 4), RED)
    c.fill(Ellipse(52, 63, 24), "#111111")
    c.fill(ring(52, 63, 24, 3), "#8A8A8A")
    c.fill(Ellipse(52, 63, 17), BLUE)
    c.fill(Ellipse(52, 63, 10), "#022A70")
    c.fill(Ellipse(46, 57, 5), CYAN, 0.8)
    c.fill(Ellipse(60, 70, 2.2), WHITE, 0.7)
    c.fill(Rect(49, 90, 55, 104), "#8A8A8A")
    for x in (24, 52, 80):
        c.fill(Line(52, 102, x, 130, 4), "#8A8A8A")
    return c


# The desktop's icons of the program, by their path under data/icons/hicolor/.
ICON_FILES = {f"{n}x{n}/apps/{APP_ID}.png": (lambda n=n: program_icon(n)) for n in (48, 128, 256)}
ICON_FILES[f"scalable/apps/{APP_ID}.svg"] = lambda: program_icon(64, SvgCanvas)

PICTURES = {
    "icon.png": lambda: program_icon(64),
    "trayimage.png": lambda: tray_button("#C8C8C8", "#C8C8C8"),
    "trayimagehover.png": lambda: tray_button(ORANGE, WHITE),
    "pptimage.png": presentation_program,
    "fileopened.png": open_files,
    "daclick.png": click_indicator,
    "builder.png": build_indicator,
    "resimage.png": resize_picture,
    "spy.png": spy_picture,
    "unsaved.png": unsaved_marker,
    "showrunning.png": show_running,
    "info.png": companion_picture,
}

if __name__ == "__main__":
    for name, draw in PICTURES.items():
        draw().save(name)
        print("wrote", name)
    for name, draw in ICON_FILES.items():
        path = os.path.join(ICONS, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        draw().save(path)
        print("wrote", os.path.relpath(path, ROOT))
