"""Lecternix with LibreOffice Impress as its presentation program, on a virtual desktop with the real
office of the test's own profile: it attaches to an Impress started without options, the list follows
documents opened and closed in the office, a slot's show is started, stepped through slides and builds
with the buttons and the hotkeys and stopped, with the slide confirmed by the office itself; a killed
office shows the waiting display and is started again."""
import contextlib
import os
import shutil

import harness
from office import Office
from test_slots import LIST, PANEL, Probe, Window, lit_within, write_settings

FIXTURES = os.path.join(harness.LX_SOURCE, "tests", "fixtures")
BUILDS = "lo74-builds-5-slides-slide2-two-click-builds.pptx"  # slide 2 has two click builds
PLAIN = "lo74-plain-3-slides.pptx"
BRIDGE = os.path.join(harness.LX_BUILD, "impresshost", "lecternix-impress-bridge")
LABEL1 = (6, 114, 86, 56)  # the status label on the band
RED = 0xFF0000


@contextlib.contextmanager
def decks_desktop(monitors):
    """A desktop with the companion's settings and both decks in its folder; None (the test skips)
    where the bridge is not built."""
    if not os.path.exists(BRIDGE):
        print("SKIP: the Impress bridge is not built (no LibreOffice SDK)")
        yield None
        return
    with harness.Desktop(monitors=monitors, wm=True) as d:
        write_settings(d)
        for f in (BUILDS, PLAIN):
            shutil.copy(os.path.join(FIXTURES, f), d.tmp.name)
        yield d


def test_impress_journey():
    with decks_desktop(1) as d:
        if d is None:
            return
        # A presenter's Impress, started without options (but the test's own profile).
        office = Office(d, os.path.join(d.tmp.name, BUILDS), accept=False)
        d.env["LX_IMPRESS_BRIDGE"] = BRIDGE
        d.env["LX_IMPRESS_OFFICE_ARGS"] = office.arg
        log_path = os.path.join(d.tmp.name, "lecternix.log")
        log = open(log_path, "w")
        w = probe = None
        try:
            office.connect()
            harness.wait_for(lambda: office.names() == [BUILDS], timeout=60, what="the deck open in Impress")

            prog = d.spawn([os.path.join(harness.LX_BIN, "lecternix"), "--presentation-program", "impress",
                            "--debug-log"],
                           stderr=log)
            w = Window(d, prog)
            harness.wait_for(w.find, timeout=60, what="the main window")

            def seen(*area_colour):
                w.raise_()  # the office's windows come up over it
                return w.has_colour(*area_colour)

            probe = Probe(d, "impress")
            harness.wait_for(lambda: probe.ask("active").startswith("= "), timeout=60, what="the bridge on the bus")
            harness.wait_for(lambda: probe.ask("app get Version").startswith("= LibreOffice Impress "),
                             timeout=60, what="the bridge attached to the office")
            assert probe.ask("app get Presentations.Count") == "= 1"
            probe.ask("keep first app Presentations 1")
            assert probe.ask("first get Name") == "= " + BUILDS
            harness.wait_for(lambda: seen(LIST[0], LIST[1] + 4, 300, 12, 0xC0C0C0), what="the deck listed")
            harness.wait_for(lambda: seen(*LABEL1, 0xFCFCFC), what="the status label attached")

            # The list follows documents opened and closed in the office.
            second = office.open(os.path.join(d.tmp.name, PLAIN))
            harness.wait_for(lambda: seen(LIST[0], LIST[1] + 24, 300, 12, 0xC0C0C0), what="two entries")
            assert probe.ask("app get Presentations.Count") == "= 2"
            probe.ask("keep gone app Presentations " + PLAIN)  # by name: Impress lists the newest first
            second.close(True)
            harness.wait_for(lambda: not seen(LIST[0], LIST[1] + 24, 300, 12, 0xC0C0C0), what="one entry")
            assert probe.ask("gone get Name").startswith("! "), "a closed presentation's reference must fail"

            # The slot journey: make primary, Show, Next through slides and builds, hotkeys, Stop.
            x, y = w.row(0)
            w.click(x, y, 1)
            w.click(x, y, 3)
            mx, my, _, _ = harness.wait_for(lambda: w.popup_near(x, y), what="the list's menu")
            w.xdo("mousemove", "--sync", mx + 30, my + 14, "click", 1)
            harness.wait_for(lambda: w.pixel(PANEL["001"][0] + 300, PANEL["001"][1] + 60) == 0x464646,
                             what="the primary slot shown")
            px, py = PANEL["001"]
            toggle = (px + 3 + 261 + 35, py + 329 + 13)
            prev, nxt = (px + 3 + 187 + 35, toggle[1]), (px + 3 + 335 + 35, toggle[1])
            # A show in a window, so the companion's window stays in view on the one monitor.
            probe.ask("keep p app Presentations 1")
            assert probe.ask("p put SlideShowSettings.ShowType 4").startswith("= ")
            assert probe.ask("p get SlideShowSettings.ShowType") == "= 4"
            assert not office.documents()[0].Presentation.IsFullScreen
            w.click(*toggle)
            harness.wait_for(lambda: office.show_index(BUILDS) == 0, timeout=30, what="the show on slide 1")
            harness.wait_for(lambda: probe.ask("keep p app Presentations 1") and
                             probe.ask("p get SlideShowWindow.View.CurrentShowPosition") == "= 1",
                             what="position 1 through the bridge")

            def lit(name, action):
                w.raise_()
                return lit_within(w, name, action)

            def step_to(index, action, what):
                action()
                harness.wait_for(lambda: office.show_index(BUILDS) == index, timeout=10, what=what)

            assert lit("DaClick", lambda: step_to(1, lambda: w.click(*nxt), "slide 2")), "no slide event"
            # Two builds on slide 2: the slide stays, the build indicator lights.
            assert lit("Builder", lambda: w.click(*nxt)), "no build event"
            assert office.show_index(BUILDS) == 1
            assert lit("Builder", lambda: w.click(*nxt)), "no second build event"
            assert office.show_index(BUILDS) == 1
            # The hotkeys of the primary slot (Ctrl+Alt+S on, Ctrl+Alt+T back) while Impress has the focus.
            step_to(2, lambda: w.xdo("key", "ctrl+alt+s"), "slide 3 by the hotkey")
            step_to(1, lambda: w.xdo("key", "ctrl+alt+t"), "slide 2 by the hotkey")
            w.click(*toggle)
            harness.wait_for(lambda: office.show_index(BUILDS) is None, timeout=10, what="the show ended")
            assert probe.ask("p get SlideShowWindow").startswith("! ")

            # A killed office: the waiting display, then the bridge and the office are started again.
            probe.close()
            probe = None
            office.kill()
            harness.wait_for(lambda: seen(*LABEL1, RED), timeout=30, what="the waiting display")
            harness.wait_for(lambda: office.pids(), timeout=60, what="the office started again")
            harness.wait_for(lambda: seen(*LABEL1, 0xFCFCFC), timeout=120, what="attached again")
            with open(log_path) as f:
                assert "-----------> E0" in f.read()
        finally:
            if probe:
                probe.close()
            if w:
                w.close()
            log.close()
            stop_all(d, office)


def stop_all(d, office):
    """Ends the companion, every bridge (the companion may have started one again) and the office."""
    for p in list(d.procs):
        if p.poll() is None and os.path.basename(str(p.args[0])) == "lecternix":
            d.stop(p)
    for pid in [pid for pid in os.listdir("/proc") if pid.isdigit() and _is_bridge(pid)]:
        try:
            os.kill(int(pid), 15)
        except ProcessLookupError:
            pass
    office.kill()
    office.close()


def _is_bridge(pid):
    try:
        with open("/proc/%s/cmdline" % pid, "rb") as f:
            return f.read().split(b"\0")[0] == BRIDGE.encode()
    except OSError:
        return False


if __name__ == "__main__":
    harness.main([test_impress_journey])
