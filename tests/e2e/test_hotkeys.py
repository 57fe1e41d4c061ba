"""Hotkeys end to end: with another window focused, the program's root-window grabs step the
primary slot's show, step the foreground presentation (also with NumLock on) and take a
screenshot; a combination another client holds is reported."""
import glob
import os
import subprocess

import harness
from test_automation import Probe
from test_slots import Window, write_settings

SAMPLE = os.path.join(harness.LX_SOURCE, "samples", "speaker-3-slides.pptx")
LIST_ROW0 = (346, 39)
NAME_BAR = (14, 242)  # the primary slot's name, on its panel's title bar
SILVER, ORANGE = 0xC0C0C0, 0xFF8000

GRABBER = r"""
import sys
from Xlib import X, XK, display
d = display.Display()
root = d.screen().root
code = d.keysym_to_keycode(XK.string_to_keysym("t"))
root.grab_key(code, X.ControlMask | X.Mod1Mask, True, X.GrabModeAsync, X.GrabModeAsync)
d.sync()
print("ready", flush=True)
sys.stdin.read()
"""


def key(d, combo):
    d.run(["xdotool", "key", "--clearmodifiers", combo], check=True)


def test_hotkeys_reach_the_program_from_another_window():
    with harness.Desktop(monitors=2, wm=True) as d:
        write_settings(d)
        grabber = d.spawn(["/usr/bin/python3", "-c", GRABBER], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          text=True)
        assert grabber.stdout.readline().strip() == "ready"
        d.spawn([harness.LX_SLIDEHOST, "--show-monitor", "2", SAMPLE])
        probe = Probe(d)
        harness.wait_for(lambda: probe.ask("active")[0], timeout=30, what="the presentation program on the bus")
        log_path = os.path.join(d.tmp.name, "lecternix.log")
        with open(log_path, "w") as log:
            prog = d.spawn([os.path.join(harness.LX_BIN, "lecternix"), "--debug-log"], stderr=log)
        w = Window(d, prog)
        try:
            harness.wait_for(w.find, timeout=30, what="the main window")
            w.raise_()
            lx, ly = LIST_ROW0
            harness.wait_for(lambda: w.has_colour(lx, ly + 4, 300, 12, SILVER), what="the list entry")

            # Primary through the list's menu.
            x, y = lx + 100, ly + 10
            w.click(x, y, 1)
            w.click(x, y, 3)
            mx, my, _, _ = harness.wait_for(lambda: w.popup_near(x, y), what="the list's menu")
            w.xdo("mousemove", "--sync", mx + 30, my + 14, "click", 1)  # "Make primary"
            harness.wait_for(lambda: w.has_colour(lx, ly + 4, 300, 12, ORANGE), what="the primary mark")

            # The show runs on the second monitor; its window takes the focus.
            probe.ok("keep p app Presentations.Item 1")
            probe.ok("p call SlideShowSettings.Run")
            harness.wait_for(lambda: w.has_colour(*NAME_BAR, 250, 18, ORANGE), what="the primary slot bound")
            show = harness.wait_for(lambda: d.run(["xdotool", "search", "--class", "screenClass"]).stdout.split(),
                                    what="the show window")[0]
            d.run(["xdotool", "windowactivate", show])
            harness.wait_for(lambda: d.run(["xdotool", "getactivewindow"]).stdout.strip() != str(w.win.id),
                             what="another window focused")

            def position():
                return probe.ok("p get SlideShowWindow.View.CurrentShowPosition")

            assert position() == "1"
            key(d, "ctrl+alt+s")  # next slide of the primary slot
            harness.wait_for(lambda: position() == "2", what="the primary show stepped")
            key(d, "Num_Lock")
            try:
                key(d, "ctrl+alt+n")  # next slide of the foreground presentation
                harness.wait_for(lambda: position() == "3", what="the foreground show stepped with NumLock on")
            finally:
                key(d, "Num_Lock")

            shots = os.path.join(d.env["HOME"], "Documents", "Lecternix", "Shot *.png")
            key(d, "ctrl+alt+r")
            harness.wait_for(lambda: glob.glob(shots), what="a screenshot file")
        finally:
            w.close()
            grabber.stdin.close()
        with open(log_path) as f:
            log = f.read()
        assert "Hotkey 5" in log and "Ctrl + Alt + T: Taken by another program." in log, log


if __name__ == "__main__":
    harness.main([test_hotkeys_reach_the_program_from_another_window])
