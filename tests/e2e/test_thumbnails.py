"""Slot thumbnails on the real screen: slidehost shows full screen on the second of two monitors, or
in its frame window; one capture of the primary slot shows that slide (by its known colour). A show in
a window gives its own pixels also when another window covers it, and on a 16-bit screen."""
import os
import struct
import subprocess
import zlib

import harness
from test_slidehost_windows import SLIDE_COLORS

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


def capture(d, show_type, name, row, program="slidehost", ticks=1):
    thumb, big = os.path.join(d.tmp.name, "thumb.png"), os.path.join(d.tmp.name, "big.png")
    for f in (thumb, big):
        if os.path.exists(f):
            os.remove(f)
    out = d.run([DRIVER, show_type, name, str(row), thumb, big, program, str(ticks)], check=True).stdout
    return out, thumb, big


def near(got, colour, tolerance):
    """Each channel of `got` within `tolerance` of the colour's (a 16-bit screen keeps 5 or 6 bits)."""
    return all(abs(a - b) <= tolerance for a, b in zip(got, rgb(colour)))


def window_show(desk, scr, name="window-2-slides.pptx"):
    """slidehost running the show of `name` in its frame window, once that window exists."""
    desk.slidehost("--run-show", os.path.join(SAMPLES, name))
    harness.wait_for(lambda: scr.frame_of(name), 60, "the frame window")


def slide_in_thumbnail(desk, colour, tolerance=0, ticks=1):
    """The slide's plain background near the thumbnail's and the enlarged view's bottom corners."""
    out, thumb, big = capture(desk, "Window", "window-2-slides.pptx", -1, ticks=ticks)
    assert "thumbnail: shown" in out, out
    for path in (thumb, big):
        w, h, rows = read_png(path)
        for x, y in ((6, h - 6), (w - 7, h - 6)):
            if not near(rows[y][x], colour, tolerance):
                return False
    return True


def test_full_screen_show_on_the_chosen_monitor():
    with harness.Desktop(monitors=2) as desk, harness.Screen(desk) as scr:
        host = desk.slidehost("--show-monitor", "2", "--run-show", os.path.join(SAMPLES, "speaker-3-slides.pptx"))
        harness.wait_for(lambda: scr.pixel(desk.mon_w + 3, 3) == SLIDE_COLORS[0]
                         and scr.pixel(2 * desk.mon_w - 4, desk.height - 4) == SLIDE_COLORS[0],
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
        desk.stop(host)


def test_show_in_a_window_is_taken_from_its_frame_window():
    with harness.Desktop(monitors=2) as desk, harness.Screen(desk) as scr:
        host = desk.slidehost("--run-show", os.path.join(SAMPLES, "window-2-slides.pptx"))
        x, y, w, h = harness.wait_for(lambda: scr.frame_of("window-2-slides.pptx"), 60, "the frame window")
        harness.wait_for(lambda: scr.pixel(x + 3, y + h - 4) == SLIDE_COLORS[0], 60, "the show in the window")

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
        desk.stop(host)


def test_real_program_shows_the_slide_of_the_chosen_monitor():
    """The real program with the real host: the primary slot's show runs full screen on the second
    monitor; with "Show thumbnail" ticked and Display 2 chosen the thumbnail shows its slide, and a
    click opens the enlarged view over the main window, Esc closes it."""
    from test_slots import LIST, PANEL, Probe, Window, write_settings

    with harness.Desktop(monitors=2, wm=True) as d:
        write_settings(d)
        d.slidehost("--show-monitor", "2", os.path.join(SAMPLES, "speaker-3-slides.pptx"), bus=True)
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


def cover(desk):
    """A white window of another program over the whole screen, the frame window included."""
    p = desk.spawn(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "sizing_windows.py"),
                    f"Cover:0,0,{desk.width},{desk.height}"], stdout=subprocess.PIPE, text=True)
    p.stdout.readline()


def test_show_in_a_covered_window_gives_its_own_pixels():
    """One monitor, the show window under another window: the thumbnail and the enlarged view show the
    slide, not what covers it. The first picture after the window is redirected may still show the
    cover (as a picture of the screen would); the program paints the rest within a few ticks."""
    with harness.Desktop() as desk, harness.Screen(desk) as scr:
        window_show(desk, scr)
        harness.wait_for(lambda: slide_in_thumbnail(desk, SLIDE_COLORS[0]), 60, "the show in the window")
        x, y, w, h = scr.frame_of("window-2-slides.pptx")
        cover(desk)
        harness.wait_for(lambda: scr.pixel(x + 3, y + h - 4) == 0xFFFFFF, 30, "the frame window covered")
        harness.wait_for(lambda: slide_in_thumbnail(desk, SLIDE_COLORS[0], ticks=5), 30, "the slide, covered")
        # The screen still shows the cover: the capture changed nothing on it once it is done.
        harness.wait_for(lambda: scr.pixel(x + 3, y + h - 4) == 0xFFFFFF, 10, "the cover on screen")


def test_sixteen_bit_screen():
    """A 16-bit screen: a show in a window is captured through the window's own pixels (covered too),
    and without the Composite extension from the screen as before; full-screen shows by monitor."""
    for without in ((), ("Composite",)):
        with harness.Desktop(depth=16, without=without) as desk, harness.Screen(desk) as scr:
            window_show(desk, scr)
            harness.wait_for(lambda: slide_in_thumbnail(desk, SLIDE_COLORS[0], tolerance=8), 60,
                             f"the slide in the thumbnail, without {without}")
            if not without:
                cover(desk)
                harness.wait_for(lambda: slide_in_thumbnail(desk, SLIDE_COLORS[0], tolerance=8, ticks=5), 30,
                                 "the slide, covered, on a 16-bit screen")

    with harness.Desktop(depth=16) as desk:
        desk.slidehost("--run-show", os.path.join(SAMPLES, "speaker-3-slides.pptx"))

        def slide_on_monitor():
            out, thumb, _ = capture(desk, "Speaker (fullscreen)", "speaker-3-slides.pptx", 0)
            if "thumbnail: shown" not in out:
                return False
            w, h, rows = read_png(thumb)
            return all(near(rows[y][x], SLIDE_COLORS[0], 8) for x, y in ((1, 1), (w - 2, h - 2)))

        harness.wait_for(slide_on_monitor, 60, "the full-screen slide on a 16-bit screen")


if __name__ == "__main__":
    harness.main([test_full_screen_show_on_the_chosen_monitor, test_show_in_a_window_is_taken_from_its_frame_window,
                  test_show_in_a_covered_window_gives_its_own_pixels, test_sixteen_bit_screen,
                  test_real_program_shows_the_slide_of_the_chosen_monitor])
