"""LibreOffice Impress through the companion on two monitors, with the real office: the primary slot's
full-screen show runs on monitor 2 while Impress brings up its Presenter Console on monitor 1. Show, Next,
Previous and Stop from the slot, the slide confirmed by the office itself; the slot's thumbnail shows the
show, not the console. A second show, from the secondary slot, runs beside the first and each is stepped
on its own with its hotkeys."""
import os

from Xlib import display as xdisplay

import harness
from office import Office
from test_impress import BRIDGE, BUILDS, PLAIN, decks_desktop, stop_all
from test_impress_windows import managed
from test_slots import LIST, PANEL, Probe, Window, drag_to_slot

SLOW = 120
THUMB = (173, 109, 356, 200)  # the thumbnail inside a slot panel
STEM = BUILDS.rsplit(".", 1)[0]
BAND, CONSOLE = 0xFFE0B3, 0x2D333D  # the slides' title band, the Presenter Console's background


def buttons(slot):
    px, py = PANEL[slot]
    y = py + 329 + 13
    return {"prev": (px + 3 + 187 + 35, y), "toggle": (px + 3 + 261 + 35, y), "next": (px + 3 + 335 + 35, y)}


def test_full_screen_show_on_monitor_2_beside_the_presenter_console():
    with decks_desktop(2) as d:
        if d is None:
            return
        office = Office(d, os.path.join(d.tmp.name, BUILDS), os.path.join(d.tmp.name, PLAIN))
        d.env["LX_IMPRESS_BRIDGE"] = BRIDGE
        d.env["LX_IMPRESS_OFFICE_ARGS"] = office.arg
        disp = xdisplay.Display(d.display)
        w = probe = None
        try:
            office.connect()
            harness.wait_for(lambda: sorted(office.names()) == sorted([BUILDS, PLAIN]), SLOW, "both decks open")
            # As the presenter set it in Impress: full screen on the second monitor.
            [deck] = [c for c in office.documents() if c.URL.endswith("/" + BUILDS)]
            deck.Presentation.IsFullScreen = True
            deck.Presentation.Display = 2

            prog = d.spawn([os.path.join(harness.LX_BIN, "lecternix"), "--presentation-program", "impress"])
            w = Window(d, prog)
            harness.wait_for(w.find, SLOW, "the main window")
            probe = Probe(d, "impress")
            harness.wait_for(lambda: probe.ask("active").startswith("= "), SLOW, "the bridge on the bus")
            harness.wait_for(lambda: probe.ask("app get Presentations.Count") == "= 2", SLOW, "both listed")
            probe.ask("keep first app Presentations 1")
            rows = {BUILDS: 0, PLAIN: 1} if probe.ask("first get Name") == "= " + BUILDS else {BUILDS: 1, PLAIN: 0}
            harness.wait_for(lambda: w.raise_() or w.has_colour(LIST[0], LIST[1] + 24, 300, 12, 0xC0C0C0), SLOW,
                             "two entries")

            # The deck primary through the list's menu, the other secondary by dragging it.
            x, y = w.row(rows[BUILDS])
            w.click(x, y, 1)
            w.click(x, y, 3)
            mx, my, _, _ = harness.wait_for(lambda: w.popup_near(x, y), 30, "the list's menu")
            w.xdo("mousemove", "--sync", mx + 30, my + 14, "click", 1)
            px, py = PANEL["001"]
            harness.wait_for(lambda: w.pixel(px + 300, py + 60) == 0x464646, 30, "the primary slot shown")
            w.raise_()
            drag_to_slot(w, rows[PLAIN], "002")
            harness.wait_for(lambda: w.pixel(PANEL["002"][0] + 300, PANEL["002"][1] + 60) == 0x464646, 30,
                             "the secondary slot shown")
            w.click(px + 10 + 8, py + 98 + 8)  # "Show thumbnail"
            w.click(px + 10 + 40, py + 228 + 6)  # Display 1, then down to Display 2
            w.xdo("key", "Down")

            primary = buttons("001")
            w.click(*primary["toggle"])
            harness.wait_for(lambda: office.show_index(BUILDS) == 0, SLOW, "the show on slide 1")
            monitor1, monitor2 = (0, 0, d.mon_w, d.height), (d.mon_w, 0, d.mon_w, d.height)
            [show] = harness.wait_for(lambda: [wid for wid, c, t in managed(disp) if t == "Presenting: " + STEM],
                                      SLOW, "the show window")
            harness.wait_for(lambda: geometry(disp, show) == monitor2, SLOW, "the show on monitor 2")
            # The console: the office's class, the document's title, on the other monitor.
            [console] = harness.wait_for(
                lambda: [wid for wid, c, t in managed(disp) if c.startswith("LibreOffice ") and t.endswith(BUILDS + " - LibreOffice Impress")],
                SLOW, "the Presenter Console")
            harness.wait_for(lambda: geometry(disp, console) == monitor1, SLOW, "the console on monitor 1")

            def thumbnail():
                w.raise_()
                tx, ty, tw, th = THUMB
                return [c for row in w.image(px + tx, py + ty, tw, th) for c in row]

            harness.wait_for(lambda: looks_like_the_slide(thumbnail()), SLOW, "the show in the slot's thumbnail")
            first = thumbnail()

            def step(action, index, what):
                action()
                harness.wait_for(lambda: office.show_index(BUILDS) == index, 30, what)

            step(lambda: w.click(*primary["next"]), 1, "slide 2 by Next")
            harness.wait_for(lambda: looks_like_the_slide(thumbnail()) and thumbnail() != first, SLOW,
                             "slide 2 in the thumbnail")
            step(lambda: w.click(*primary["prev"]), 0, "slide 1 by Previous")
            # The show's own frame does not move the deck in the list.
            assert probe.ask("first get Name") == ("= " + BUILDS if rows[BUILDS] == 0 else "= " + PLAIN)
            assert probe.ask("app get Presentations.Count") == "= 2"
            step(lambda: w.xdo("key", "ctrl+alt+s"), 1, "slide 2 by the primary slot's hotkey")
            step(lambda: w.xdo("key", "ctrl+alt+t"), 0, "slide 1 by the primary slot's hotkey")

            # A second show beside it, in a window, from the secondary slot.
            probe.ask("keep other app Presentations " + PLAIN)
            assert probe.ask("other put SlideShowSettings.ShowType 4").startswith("= ")
            w.click(*buttons("002")["toggle"])
            harness.wait_for(lambda: office.show_index(PLAIN) == 0, SLOW, "the second show")
            assert office.show_index(BUILDS) == 0, "the first show must keep running"
            w.xdo("key", "ctrl+alt+u")  # next slide of the secondary slot
            harness.wait_for(lambda: office.show_index(PLAIN) == 1, 30, "the second show on slide 2")
            assert office.show_index(BUILDS) == 0
            step(lambda: w.xdo("key", "ctrl+alt+s"), 1, "the first show on slide 2 by its hotkey")
            assert office.show_index(PLAIN) == 1
            assert probe.position(rows[BUILDS] + 1) == 2 and probe.position(rows[PLAIN] + 1) == 2

            w.click(*buttons("002")["toggle"])
            harness.wait_for(lambda: office.show_index(PLAIN) is None, 30, "the second show ended")
            w.click(*primary["toggle"])
            harness.wait_for(lambda: office.show_index(BUILDS) is None, 30, "the first show ended")
            harness.wait_for(lambda: not [t for _, _, t in managed(disp) if t.startswith("Presenting: ")], 30,
                             "the show window gone")
        finally:
            disp.close()
            if probe:
                probe.close()
            if w:
                w.close()
            stop_all(d, office)


def looks_like_the_slide(picture):
    """The deck's slides: mostly white with a light orange title band; the Presenter Console is a dark
    grey area around small pictures of the slides."""
    def near(c, want):
        return all(abs((c >> s & 255) - (want >> s & 255)) <= 8 for s in (0, 8, 16))
    white = sum(c == 0xFFFFFF for c in picture) / len(picture)
    dark = sum(near(c, CONSOLE) for c in picture) / len(picture)
    return white > 0.5 and dark < 0.02 and any(near(c, BAND) for c in picture)


def geometry(disp, wid):
    """(left, top, width, height) of a client window on the root."""
    win = disp.create_resource_object("window", wid)
    g = win.get_geometry()
    t = disp.screen().root.translate_coords(win, 0, 0)
    return (t.x, t.y, g.width, g.height)


if __name__ == "__main__":
    harness.main([test_full_screen_show_on_monitor_2_beside_the_presenter_console])
