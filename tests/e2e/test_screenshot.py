"""Desktop screenshots in the real program: two monitors side by side, a drawn pattern on the right
one, "Take screenshot now" clicked; the file covers both monitors, passes pngcheck and holds the
pattern's pixels."""
import glob
import os
import struct
import zlib

import harness
from Xlib import X, display as xdisplay

# Window coordinates of the section's controls (body of the Screenshots section at 674, 632).
TAKE = (674 + 128 + 60, 632 + 6 + 9)
FOLDER = (674 + 128 + 60, 632 + 48 + 10)
PATTERN = (2000, 100, 1600, 900)  # on the right monitor
COLOURS = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (18, 52, 86), (0, 0, 0)]


def colour_at(x, y):
    return COLOURS[((x - PATTERN[0]) // 40 + (y - PATTERN[1]) // 30) % len(COLOURS)]


def draw_pattern(disp):
    """An unmanaged window with stripes; returns once it is drawn."""
    screen = disp.screen()
    w = screen.root.create_window(PATTERN[0], PATTERN[1], PATTERN[2], PATTERN[3], 0, screen.root_depth,
                                  X.InputOutput, X.CopyFromParent, override_redirect=True,
                                  background_pixel=0)
    w.map()
    disp.sync()
    gcs = {}
    for c in COLOURS:
        gcs[c] = w.create_gc(foreground=(c[0] << 16) | (c[1] << 8) | c[2])
    for ty in range(0, PATTERN[3], 30):
        for tx in range(0, PATTERN[2], 40):
            c = colour_at(PATTERN[0] + tx, PATTERN[1] + ty)
            w.fill_rectangle(gcs[c], tx, ty, 40, 30)
    disp.sync()
    return w


def read_png(path, palette=False):
    """RGB rows of our PNG (every row filtered with Sub), decoded here with zlib alone."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks = 8, []
    while at < len(data):
        n, t = struct.unpack(">I4s", data[at:at + 8])
        chunks.append((t, data[at + 8:at + 8 + n]))
        at += 12 + n
    w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    assert (depth, ctype, interlace) == (8, 3 if palette else 2, 0), (depth, ctype, interlace)
    others = [t for t, _ in chunks if t != b"IDAT"]
    assert others == ([b"IHDR", b"PLTE", b"IEND"] if palette else [b"IHDR", b"IEND"]), others
    assert all(len(d) <= 65535 for t, d in chunks if t == b"IDAT")
    raw = zlib.decompress(b"".join(d for t, d in chunks if t == b"IDAT"))
    bpp = 1 if palette else 3
    stride = 1 + bpp * w
    rows = []
    for y in range(h):
        row = bytearray(raw[y * stride:(y + 1) * stride])
        assert row[0] == 1, f"row {y} filter {row[0]}"
        for i in range(1 + bpp, stride):
            row[i] = (row[i] + row[i - bpp]) & 255
        if palette:
            plte = dict(chunks)[b"PLTE"]
            row = bytearray(b"".join(plte[3 * i:3 * i + 3] for i in row[1:]))
            rows.append(bytes(row))
        else:
            rows.append(bytes(row[1:]))
    return w, h, rows


def start_program(d, scr, home):
    prog = d.spawn([harness.LECTERNIX], env=dict(d.env, HOME=home))

    def main_window():
        # Until a presentation program answers, start-up shows an error box first: confirm it.
        for w in scr.titled(harness.TITLE, prog.pid):
            if scr.rect(w)[2:] == (1168, 798):
                return w
            d.run(["xdotool", "key", "--window", str(w.id), "Return"])
        return None

    win = harness.wait_for(main_window, 60, "the main window")
    # The program starts the presentation program, whose start window comes up over it: once that
    # is up, no other window comes.
    harness.wait_for(lambda: scr.titled("slidehost"), 60, "slidehost's start window")
    d.run(["xdotool", "windowmove", "--sync", str(win.id), "0", "0"])
    return win


def click(d, scr, win, at):
    # The presentation program the window started may show its own window over it meanwhile.
    scr.bring_to_top(d, win)
    d.run(["xdotool", "mousemove", "--window", str(win.id), str(at[0]), str(at[1]), "click", "1"], check=True)


def test_screenshot_of_two_monitors():
    with harness.Desktop(monitors=2, wm=True) as d, harness.Screen(d) as scr:
        draw_pattern(scr.dpy)
        home = os.path.join(d.tmp.name, "home")
        os.makedirs(home)
        folder = os.path.join(d.tmp.name, "shots", "new")
        win = start_program(d, scr, home)
        wid = str(win.id)
        click(d, scr, win, FOLDER)
        d.run(["xdotool", "key", "--window", wid, "ctrl+a", "BackSpace"], check=True)
        d.run(["xdotool", "type", "--window", wid, folder], check=True)
        click(d, scr, win, TAKE)
        files = harness.wait_for(lambda: glob.glob(os.path.join(folder, "Shot *.png")), 30, "the screenshot")
        path = files[0]
        # Written in one go; wait until pngcheck accepts it in full.
        harness.wait_for(lambda: d.run(["pngcheck", "-q", path]).returncode == 0, 30, "a complete file")
        w, h, rows = read_png(path)
        assert (w, h) == (3840, 1080), (w, h)
        for y in range(PATTERN[1], PATTERN[1] + PATTERN[3], 7):
            row = rows[y]
            for x in range(PATTERN[0], PATTERN[0] + PATTERN[2], 13):
                assert tuple(row[3 * x:3 * x + 3]) == colour_at(x, y), (x, y, row[3 * x:3 * x + 3])


def test_screens_of_8_and_16_bits():
    """A palette file for an 8-bit screen, truecolour for a 16-bit one, with the same colours."""
    driver = os.path.join(harness.LX_BUILD, "tests", "screenshot_driver")
    for depth in (8, 16):
        with harness.Desktop(monitors=1, wm=False, width=320, height=200, depth=depth) as d:
            disp = xdisplay.Display(d.display)
            screen = disp.screen()
            for x, c in ((0, (65535, 0, 0)), (160, (0, 0, 65535))):
                pixel = screen.default_colormap.alloc_color(*c).pixel
                w = screen.root.create_window(x, 0, 160, 200, 0, screen.root_depth, X.InputOutput,
                                              X.CopyFromParent, background_pixel=pixel, override_redirect=True)
                w.map()
            disp.sync()
            folder = os.path.join(d.tmp.name, "shots")
            out = d.run([driver, folder, "6"], check=True).stdout
            assert "status: Created Shot " in out and "log:" not in out, out
            path = glob.glob(os.path.join(folder, "Shot *.png"))[0]
            assert d.run(["pngcheck", "-q", path]).returncode == 0
            w, h, rows = read_png(path, palette=depth == 8)
            assert (w, h) == (320, 200)
            assert tuple(rows[100][3 * 10:3 * 10 + 3]) == (255, 0, 0), (depth, rows[100][30:33])
            assert tuple(rows[100][3 * 300:3 * 300 + 3]) == (0, 0, 255), (depth, rows[100][900:903])
            disp.close()


if __name__ == "__main__":
    harness.main([test_screenshot_of_two_monitors, test_screens_of_8_and_16_bits])
