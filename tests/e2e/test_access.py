"""Small screens, keyboard and screen reader in the real program: on a 1366 x 768 screen and on a
1920 x 1080 screen at 150 % the title bar is on the screen and the bottom row can be scrolled into
view; a screen reader (AT-SPI) reads the slide count, the show type and the width field by what they
show and the captions beside them; Tab reaches "Take screenshot now" and Space takes a screenshot."""
import glob
import json
import os
import subprocess

import harness
from Xlib import X, Xatom

SAMPLE = os.path.join(harness.LX_SOURCE, "samples", "speaker-3-slides.pptx")
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")
LAYOUT_H = 798
FOOTER = (10, 780)  # layout point on the Hotkeys section's footer, #464646
LIST_ROW = (446, 49)  # first row of the presentation list


class Window:
    def __init__(self, d, prog):
        self.d, self.prog = d, prog
        self.scr = harness.Screen(d)
        self.dpy, self.root = self.scr.dpy, self.scr.root
        self.win = None

    def close(self):
        self.scr.close()

    def atom(self, name):
        return self.dpy.intern_atom(name)

    def find(self):
        self.win = next(iter(self.scr.titled(harness.TITLE, self.prog.pid)), None)
        return self.win

    def client(self):
        """Client rectangle in root coordinates."""
        g = self.win.get_geometry()
        t = self.root.translate_coords(self.win, 0, 0)
        return t.x, t.y, g.width, g.height

    def frame(self):
        """The window manager's frame around the client, or None before it is framed."""
        p = self.win.get_full_property(self.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        if not p:
            return None
        left, right, top, bottom = p.value
        x, y, w, h = self.client()
        return x - left, y - top, w + left + right, h + top + bottom, top

    def pixel(self, x, y):
        b = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return b[2] << 16 | b[1] << 8 | b[0]

    def popup(self):
        """A menu window (override-redirect, mapped) is up."""
        for c in self.root.query_tree().children:
            a = c.get_attributes()
            if a.override_redirect and a.map_state == X.IsViewable and c.get_geometry().height > 30:
                return True
        return False

    def xdo(self, *args):
        self.d.run(["xdotool"] + [str(a) for a in args], check=True)


class Reader:
    """The screen reader's view, through the AT-SPI probe."""

    def __init__(self, d):
        self.p = d.spawn(["/usr/bin/python3", PROBE, "lecternix"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         text=True)

    def ask(self, command):
        self.p.stdin.write(command + "\n")
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        assert line, "the probe ended"
        answer = json.loads(line)
        return None if isinstance(answer, dict) else answer

    def labelled(self, caption):
        """Elements labelled by `caption`."""
        return [n for n in self.ask("tree") or [] if caption in n["labelled_by"]]

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=20)


def on_bus(d, name):
    return f'"{name}"' in d.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                  "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"]).stdout


def start(d, scale=None):
    # The accessibility bus of this session, as a desktop session starts it.
    d.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    harness.wait_for(lambda: on_bus(d, "org.a11y.Bus"), timeout=30, what="the accessibility bus")
    host = d.spawn([harness.LX_SLIDEHOST, SAMPLE])
    harness.wait_for(lambda: on_bus(d, "PowerPoint.Application"), timeout=30, what="the host on the bus")
    env = dict(d.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if scale:
        env["QT_SCALE_FACTOR"] = scale
    prog = d.spawn([os.path.join(harness.LX_BIN, "lecternix")], env=env)
    w = Window(d, prog)
    harness.wait_for(w.find, timeout=30, what="the main window")
    return host, prog, w


def fits_on_screen(d, w):
    """The whole frame, title bar first, lies on the screen, and the client is smaller than the layout."""
    f = w.frame()
    if not f:
        return False
    x, y, fw, fh, top = f
    return top > 0 and x >= 0 and y >= 0 and x + fw <= d.width and y + fh <= d.height


def bottom_row_scrolls_into_view(w, scale):
    x, y, cw, ch = w.client()
    assert ch < LAYOUT_H * scale, "the window is taller than the screen allows"
    harness.wait_for(lambda: w.pixel(x + int(500 * scale), y + int(15 * scale)) == 0x2B2B2B,
                     what="the title strip at the top")
    footer = (x + int(FOOTER[0] * scale), y + ch - int((LAYOUT_H - FOOTER[1]) * scale))
    assert w.pixel(*footer) != 0x464646, "the footer was in view before scrolling"
    # The wheel over the title strip scrolls the layout.
    w.xdo("mousemove", x + int(300 * scale), y + int(10 * scale))
    w.xdo("click", "--repeat", 30, "--delay", 20, 5)
    harness.wait_for(lambda: w.pixel(*footer) == 0x464646, what="the bottom row scrolled into view")
    w.xdo("click", "--repeat", 30, "--delay", 20, 4)
    harness.wait_for(lambda: w.pixel(x + int(500 * scale), y + int(15 * scale)) == 0x2B2B2B,
                     what="scrolled back to the top")


def test_small_screen_keyboard_and_screen_reader():
    with harness.Desktop(width=1366, height=768) as d:
        host, prog, w = start(d)
        reader = Reader(d)
        try:
            harness.wait_for(lambda: fits_on_screen(d, w), what="the window on the screen")
            bottom_row_scrolls_into_view(w, 1)

            # The presentation into the primary slot, from the list's menu.
            x, y, _, _ = w.client()
            harness.wait_for(lambda: any(n["role"] == "list item" and n["name"] == "speaker-3-slides.pptx"
                                         for n in reader.ask("tree") or []), what="the presentation listed")
            w.xdo("mousemove", x + LIST_ROW[0], y + LIST_ROW[1], "click", 1)
            w.xdo("click", 3)
            harness.wait_for(w.popup, what="the list's menu")
            w.xdo("key", "Down", "Return")

            # Read by what they show and by the caption beside them.
            def read(caption, shown):
                return any(n["name"] == shown for n in reader.labelled(caption))

            harness.wait_for(lambda: read("Number of slides:", "3"), what="the slide count read")
            harness.wait_for(lambda: read("ShowType:", "Speaker (fullscreen)"), what="the show type read")
            width = [n for n in reader.ask("tree") if n["name"] == "PowerPoint Width" and n["role"] != "label"]
            assert len(width) == 1 and width[0]["role"] == "text" and width[0]["text"] == "1188", width
            assert width[0]["labelled_by"] == ["PowerPoint Width"], width

            # Tab walks to "Take screenshot now", below the screen's edge; Space takes a shot.
            w.xdo("windowactivate", "--sync", w.win.id)
            for _ in range(80):
                if "Take screenshot now" in reader.ask("focused"):
                    break
                w.xdo("key", "Tab")
            assert "Take screenshot now" in reader.ask("focused")
            w.xdo("key", "space")
            shots = os.path.join(d.env["HOME"], "Documents", "Lecternix", "Shot *.png")
            harness.wait_for(lambda: glob.glob(shots), timeout=30, what="the screenshot file")
        finally:
            reader.close()
            w.close()


def test_scaled_screen():
    with harness.Desktop(width=1920, height=1080) as d:
        host, prog, w = start(d, scale="1.5")
        try:
            harness.wait_for(lambda: fits_on_screen(d, w), what="the window on the screen")
            bottom_row_scrolls_into_view(w, 1.5)
        finally:
            w.close()


if __name__ == "__main__":
    harness.main([test_small_screen_keyboard_and_screen_reader, test_scaled_screen])
