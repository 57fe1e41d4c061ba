"""The two presentation slots on a virtual desktop with the real presentation host: one presentation is
made primary through the list's context menu, the other secondary by dragging it onto the slot; both
shows are started from the slot toggles and stepped with the arrow buttons. The host's state is read
through a scripted automation client, the window's through its pixels."""
import os
import subprocess
import threading
import time

import harness
from Xlib import X, display as xdisplay

SAMPLES = os.path.join(harness.LX_SOURCE, "samples")
PROBE = os.path.join(harness.LX_BUILD, "tests", "automation_probe")

# Client coordinates of the controls used here (the window's fixed layout).
LIST = (346, 39)  # PPTListbox, rows 20 pixels high
PANEL = {"001": (6, 239), "002": (616, 239)}  # Controls001, Controls002
BODY = {k: (x + 300, y + 60) for k, (x, y) in PANEL.items()}  # a plain spot of each slot panel
SWAP = (557 + 4, 204 + 185 + 4)  # inside the border, off the caption
INDICATOR = {"DaClick": (108, 151), "Builder": (141, 151)}  # 30 x 24 pictures on the band
BAND = 0x282828
PANEL_FACE, SLOT_BACK = 0x464646, 0x313131
ORANGE, YELLOW = 0xFF8000, 0xFFFF00


class Window:
    def __init__(self, d, prog):
        self.scr = harness.Screen(d)
        self.dpy, self.root = self.scr.dpy, self.scr.root
        self.d, self.prog, self.win = d, prog, None

    def close(self):
        self.scr.close()

    def find(self):
        """The main window of the program, once mapped at its full size."""
        self.win = next((w for w in self.scr.titled(harness.TITLE, self.prog.pid)
                         if self.scr.rect(w)[2:] == (1168, 798)), None)
        return self.win

    def origin(self):
        t = self.root.translate_coords(self.win, 0, 0)
        return t.x, t.y

    def image(self, x, y, w, h):
        """Pixels of a client rectangle as a list of 0xRRGGBB rows."""
        ox, oy = self.origin()
        raw = self.root.get_image(ox + x, oy + y, w, h, X.ZPixmap, 0xFFFFFFFF).data
        return [[raw[(r * w + c) * 4 + 2] << 16 | raw[(r * w + c) * 4 + 1] << 8 | raw[(r * w + c) * 4]
                 for c in range(w)] for r in range(h)]

    def pixel(self, x, y):
        return self.image(x, y, 1, 1)[0][0]

    def has_colour(self, x, y, w, h, colour):
        return any(colour in row for row in self.image(x, y, w, h))

    def drawn(self, x, y, w, h, background):
        """Something other than the plain background is drawn there (a picture is shown)."""
        return any(c != background for row in self.image(x, y, w, h) for c in row)

    def rect_of(self, w):
        g = w.get_geometry()
        t = self.root.translate_coords(w, 0, 0)
        return t.x, t.y, g.width, g.height

    def on_top(self):
        """No window stacked above the main window overlaps it (a show on the other monitor may stay above)."""
        return self.scr.on_top(self.win)

    def raise_(self):
        self.scr.bring_to_top(self.d, self.win)

    def xdo(self, *args):
        self.d.run(["xdotool"] + [str(a) for a in args], check=True)

    def click(self, x, y, button=1):
        # A show window may have come up over the main window meanwhile.
        self.raise_()
        ox, oy = self.origin()
        self.xdo("mousemove", ox + x, oy + y, "click", button)

    def popup_near(self, x, y):
        """Root rectangle of a popup window (override-redirect, mapped) with its corner at client (x, y)."""
        ox, oy = self.origin()
        for c in self.root.query_tree().children:
            a = c.get_attributes()
            if not a.override_redirect or a.map_state != X.IsViewable:
                continue
            g = c.get_geometry()
            if abs(g.x - ox - x) <= 4 and abs(g.y - oy - y) <= 4 and g.height > 30:
                return g.x, g.y, g.width, g.height
        return None

    def row(self, r):
        return LIST[0] + 100, LIST[1] + 10 + 20 * r


class Probe:
    """The scripted automation client: one command a line, one answer a line."""

    def __init__(self, d, program="slidehost"):
        self.p = d.spawn([PROBE, program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline().strip()
        assert answer, "the probe ended"
        return answer

    def position(self, i):
        """The show position of presentation i, or None when its show does not run."""
        self.ask("keep p%d app Presentations %d" % (i, i))
        a = self.ask("p%d get SlideShowWindow.View.CurrentShowPosition" % i)
        return int(a[2:]) if a.startswith("= ") else None

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=20)


def drag_to_slot(w, row, slot):
    """Drags entry `row` of the list onto the slot panel ("001" or "002")."""
    ox, oy = w.origin()
    x, y = w.row(row)
    w.xdo("mousemove", "--sync", ox + x, oy + y, "mousedown", 1)
    for step in range(1, 11):
        w.xdo("mousemove", "--sync", ox + x + (PANEL[slot][0] + 200 - x) * step // 10,
              oy + y + (PANEL[slot][1] + 150 - y) * step // 10)
        time.sleep(0.03)  # pacing of the pointer, not a wait for a result
    w.xdo("mouseup", 1)


def write_settings(d):
    folder = os.path.join(d.env["HOME"], "Documents", "Lecternix")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Lecternix.ini"), "w") as f:
        f.write("[PowerPoint]\nInitialInfo=1\nEnableResizingAtStart=0\n")


def lit_within(w, name, action):
    """True when the indicator is seen lit after `action`. It stays lit only 200 ms, so a second
    connection watches it from before the action on."""
    x, y = INDICATOR[name]
    harness.wait_for(lambda: not w.drawn(x, y, 30, 24, BAND), what=name + " dark before the step")
    ox, oy = w.origin()
    lit = threading.Event()
    dpy = xdisplay.Display(w.d.display)  # used by the watching thread alone

    def watch():
        root = dpy.screen().root
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not lit.is_set():
            raw = root.get_image(ox + x, oy + y, 30, 24, X.ZPixmap, 0xFFFFFFFF).data
            if any(raw[i:i + 3] != b"\x28\x28\x28" for i in range(0, len(raw), 4)):
                lit.set()
            time.sleep(0.005)  # leaves the server time to draw

    watcher = threading.Thread(target=watch)
    watcher.start()
    action()
    watcher.join()
    dpy.close()
    return lit.is_set()


def test_slots_follow_the_host():
    with harness.Desktop(monitors=2, wm=True) as d:
        write_settings(d)
        host = d.spawn([harness.LX_SLIDEHOST, "--show-monitor", "2",
                        os.path.join(SAMPLES, "speaker-5-slides-builds.pptx"),
                        os.path.join(SAMPLES, "kiosk-4-slides.ppsx")])
        probe = Probe(d)
        harness.wait_for(lambda: probe.ask("active").startswith("= "), timeout=30, what="the host on the bus")
        assert probe.ask("app get Presentations.Count") == "= 2"
        prog = d.spawn([os.path.join(harness.LX_BIN, "lecternix")])
        w = Window(d, prog)
        try:
            harness.wait_for(w.find, timeout=30, what="the main window")
            w.raise_()
            # The watcher lists both presentations.
            for r in (0, 1):
                harness.wait_for(lambda r=r: w.has_colour(LIST[0], LIST[1] + 20 * r + 4, 300, 12, 0xC0C0C0),
                                 what="list entry %d" % r)

            # Primary through the context menu, which acts on the selected entry.
            x, y = w.row(0)
            w.click(x, y, 1)
            w.click(x, y, 3)
            mx, my, _, _ = harness.wait_for(lambda: w.popup_near(x, y), what="the list's menu")
            w.xdo("mousemove", "--sync", mx + 30, my + 14, "click", 1)  # "Make primary", the first item
            harness.wait_for(lambda: w.pixel(*BODY["001"]) == PANEL_FACE, what="the primary slot shown")
            harness.wait_for(lambda: w.has_colour(LIST[0], LIST[1] + 4, 300, 12, ORANGE), what="entry 0 marked")
            assert w.pixel(*BODY["002"]) == SLOT_BACK

            # Secondary by dragging the second entry onto the secondary slot.
            drag_to_slot(w, 1, "002")
            harness.wait_for(lambda: w.pixel(*BODY["002"]) == PANEL_FACE, what="the secondary slot shown")
            harness.wait_for(lambda: w.has_colour(LIST[0], LIST[1] + 24, 300, 12, YELLOW), what="entry 1 marked")
            harness.wait_for(lambda: w.pixel(*SWAP) == 0x4C4C4C, what="the swap button shown")

            for suffix, index in (("001", 1), ("002", 2)):
                px, py = PANEL[suffix]
                toggle = (px + 3 + 261 + 35, py + 329 + 3 + 10)
                prev, nxt = (px + 3 + 187 + 35, toggle[1]), (px + 3 + 335 + 35, toggle[1])
                label = (px + 124, py + 76, 60, 16)
                picture = (px + 10, py + 138, 66, 66)
                caption_show = w.image(toggle[0] - 30, toggle[1] - 8, 60, 16)
                assert not w.drawn(*picture, PANEL_FACE)

                w.click(*toggle)
                harness.wait_for(lambda: probe.position(index) == 1, what="show %s started" % suffix)
                w.raise_()
                harness.wait_for(lambda: w.drawn(*picture, PANEL_FACE), what="running picture %s" % suffix)
                harness.wait_for(lambda: w.image(toggle[0] - 30, toggle[1] - 8, 60, 16) != caption_show,
                                 what="toggle %s reads Stop" % suffix)
                at_one = w.image(*label)

                assert lit_within(w, "DaClick", lambda: w.click(*nxt)), "DaClick not lit for " + suffix
                harness.wait_for(lambda: probe.position(index) == 2, what="show %s on 2" % suffix)
                harness.wait_for(lambda: w.image(*label) != at_one, what="position %s follows" % suffix)
                if suffix == "001":
                    # Slide 2 of this sample has builds: the next step is a build on the same slide.
                    assert lit_within(w, "Builder", lambda: w.click(*nxt)), "Builder not lit"
                    assert probe.position(index) == 2
                    w.click(*prev)  # takes the build back
                w.click(*prev)
                harness.wait_for(lambda: probe.position(index) == 1, what="show %s back on 1" % suffix)
                harness.wait_for(lambda: w.image(*label) == at_one, what="position %s back" % suffix)

            # Both shows run; ending one from its toggle.
            w.raise_()
            px, py = PANEL["002"]
            w.click(px + 3 + 261 + 35, py + 329 + 13)
            harness.wait_for(lambda: probe.position(2) is None, what="secondary show ended")
            harness.wait_for(lambda: not w.drawn(px + 10, py + 138, 66, 66, PANEL_FACE),
                             what="secondary running picture hidden")
            assert probe.position(1) is not None
        finally:
            w.close()
            probe.close()


if __name__ == "__main__":
    harness.main([test_slots_follow_the_host])
