"""Slot thumbnails on the real screen: slidehost shows full screen on the second of two monitors, or
in its frame window; one capture of the primary slot shows that slide (by its known colour)."""
import os
import signal
import struct
import zlib

from Xlib import display as xdisplay

import harness
from test_slidehost_windows import SLIDE_COLORS, pixel, top_windows

DRIVER = os.path.join(harness.LX_BUILD, "tests", "thumbnail_driver")
SAMPLES = os.path.join(harness.LX_SOURCE, "samples")


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG, decoded here."""
    data = open(path, "rb").read()
    at, chunks = 8, []
    while at < len(data):
        n, t = struct.unpack(">I4s", data[at:at + 8])
        chunks.append((t, data[at + 8:at + 8 + n]))
        at += 12 + n
    w, h, depth, ctype = struct.unpack(">IIBB", chunks[0][1][:10])
    assert depth == 8 and ctype in (2, 6), (depth, ctype)
    bpp = 3 if ctype == 2 else 4
    raw = zlib.decompress(b"".join(d for t, d in chunks if t == b"IDAT"))
    stride = 1 + w * bpp
    rows, prev = [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for i in range(len(line)):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def rgb(c):
    return (c >> 16, (c >> 8) & 255, c & 255)


def capture(d, show_type, name, row, program="slidehost"):
    thumb, big = os.path.join(d.tmp.name, "thumb.png"), os.path.join(d.tmp.name, "big.png")
    for f in (thumb, big):
        if os.path.exists(f):
            os.remove(f)
    out = d.run([DRIVER, show_type, name, str(row), thumb, big, program], check=True).stdout
    return out, thumb, big


def test_full_screen_show_on_the_chosen_monitor():
    with harness.Desktop(monitors=2) as desk:
        host = desk.spawn([harness.LX_SLIDEHOST, "--no-bus", "--show-monitor", "2", "--run-show",
                           os.path.join(SAMPLES, "speaker-3-slides.pptx")])
        disp = xdisplay.Display(desk.display)
        harness.wait_for(lambda: pixel(disp, desk.mon_w + 3, 3) == SLIDE_COLORS[0]
                         and pixel(disp, 2 * desk.mon_w - 4, desk.height - 4) == SLIDE_COLORS[0],
                         60, "slide 1 on the second monitor")
        out, thumb, big = capture(desk, "Speaker (fullscreen)", "speaker-3-slides.pptx", 1)
        assert "entry: Display 1  1920x1080\nentry: Display 2  1920x1080\n" in out, out
        assert "thumbnail: shown" in out, out
        w, h, rows = read_png(thumb)
        assert (w, h) == (356, 200)
        for x, y in ((1, 1), (354, 1), (1, 198), (354, 198)):
            assert rows[y][x] == rgb(SLIDE_COLORS[0]), (x, y, rows[y][x])
        w, h, rows = read_png(big)
        assert (w, h) == (710, 400)
        assert rows[2][2] == rgb(SLIDE_COLORS[0]) and rows[397][707] == rgb(SLIDE_COLORS[0])

        # Nothing selected: both monitors side by side, the show on the right half.
        out, thumb, _ = capture(desk, "Speaker (fullscreen)", "speaker-3-slides.pptx", -1)
        w, h, rows = read_png(thumb)
        assert rows[100][354] == rgb(SLIDE_COLORS[0]) and rows[100][1] != rgb(SLIDE_COLORS[0]), out
        disp.close()
        desk.stop(host)


def test_show_in_a_window_is_taken_from_its_frame_window():
    with harness.Desktop(monitors=2) as desk:
        host = desk.spawn([harness.LX_SLIDEHOST, "--no-bus", "--run-show",
                           os.path.join(SAMPLES, "window-2-slides.pptx")])
        disp = xdisplay.Display(desk.display)
        frame = harness.wait_for(lambda: [r for c, t, r in top_windows(disp)
                                          if c == "PPTFrameClass" and "window-2-slides.pptx" in t],
                                 60, "the frame window")[0]
        x, y, w, h = frame
        harness.wait_for(lambda: pixel(disp, x + 3, y + h - 4) == SLIDE_COLORS[0], 60, "the show in the window")

        def slide_in_thumbnail():
            # The window may still be settling (placed, resized, repainted): take pictures until one
            # shows the slide's plain background near both bottom corners.
            out, thumb, _ = capture(desk, "Window", "window-2-slides.pptx", -1)
            assert "thumbnail: shown" in out, out
            tw, th, rows = read_png(thumb)
            return rows[th - 6][6] == rgb(SLIDE_COLORS[0]) and rows[th - 6][tw - 7] == rgb(SLIDE_COLORS[0])

        harness.wait_for(slide_in_thumbnail, 30, "the slide in the thumbnail")
        # A name no title holds: no picture.
        out, _, _ = capture(desk, "Window", "other.pptx", -1)
        assert "thumbnail: none" in out, out
        disp.close()
        desk.stop(host)


def test_real_program_shows_the_slide_of_the_chosen_monitor():
    """The real program with the real host: the primary slot's show runs full screen on the second
    monitor; with "Show thumbnail" ticked and Display 2 chosen the thumbnail shows its slide, and a
    click opens the enlarged view over the main window, Esc closes it."""
    from test_slots import LIST, PANEL, Probe, Window, write_settings

    with harness.Desktop(monitors=2, wm=True) as d:
        write_settings(d)
        d.spawn([harness.LX_SLIDEHOST, "--show-monitor", "2", os.path.join(SAMPLES, "speaker-3-slides.pptx")])
        probe = Probe(d)
        harness.wait_for(lambda: probe.ask("active").startswith("= "), 60, "the host on the bus")
        prog = d.spawn([os.path.join(harness.LX_BIN, "lecternix")])
        w = Window(d, prog)
        try:
            harness.wait_for(w.find, 60, "the main window")
            w.raise_()
            harness.wait_for(lambda: w.has_colour(LIST[0], LIST[1] + 4, 300, 12, 0xC0C0C0), 60, "the list entry")
            x, y = w.row(0)
            w.click(x, y, 1)
            w.click(x, y, 3)
            mx, my, _, _ = harness.wait_for(lambda: w.popup_near(x, y), 30, "the list's menu")
            w.xdo("mousemove", "--sync", mx + 30, my + 14, "click", 1)  # "Make primary"
            px, py = PANEL["001"]
            harness.wait_for(lambda: w.pixel(px + 300, py + 60) == 0x464646, 30, "the primary slot shown")

            w.click(px + 3 + 261 + 35, py + 329 + 3 + 10)  # the show toggle
            harness.wait_for(lambda: probe.position(1) == 1, 30, "the show started")
            w.raise_()
            w.click(px + 10 + 8, py + 98 + 8)  # "Show thumbnail"
            w.click(px + 10 + 40, py + 228 + 6)  # Display 1, then down to Display 2
            w.xdo("key", "Down")
            slide = SLIDE_COLORS[0]
            thumb = (px + 173, py + 109)
            corners = ((thumb[0] + 3, thumb[1] + 3), (thumb[0] + 352, thumb[1] + 196))
            harness.wait_for(lambda: all(w.pixel(cx, cy) == slide for cx, cy in corners), 30,
                             "the slide in the thumbnail")

            w.click(thumb[0] + 100, thumb[1] + 100)
            ox, oy = w.origin()
            ww, wh = 1168, 798
            view = (ww // 2 - 355 + 3, wh // 2 - 200 + 3)  # inside the enlarged view's corner
            harness.wait_for(lambda: w.pixel(*view) == slide, 30, "the enlarged view over the window")
            w.xdo("key", "Escape")
            harness.wait_for(lambda: w.pixel(*view) != slide, 30, "the enlarged view closed")
        finally:
            w.close()
            probe.close()


if __name__ == "__main__":
    harness.main([test_full_screen_show_on_the_chosen_monitor, test_show_in_a_window_is_taken_from_its_frame_window,
                  test_real_program_shows_the_slide_of_the_chosen_monitor])
