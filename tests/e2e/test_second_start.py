"""Second starts as a desktop user makes them: a second Lecternix brings the running window forward
and ends; a second slidehost hands its file to the running one, where Lecternix's list shows it; a
slidehost with nothing open shows its start window; one whose every file failed says so and ends."""
import os

import harness
from test_watcher import Window

SAMPLES = os.path.join(harness.LX_SOURCE, "samples")


def test_second_lecternix_brings_the_first_forward():
    with harness.Desktop(monitors=1, wm=True) as d, harness.Screen(d) as scr:
        host, prog = d.program()
        win = scr.main_window(prog)
        d.run(["xdotool", "windowminimize", str(win.id)], check=True)
        harness.wait_for(lambda: "_NET_WM_STATE_HIDDEN" in scr.states(win), what="the window minimised")

        second = d.run([harness.LECTERNIX])
        assert second.returncode == 0, second
        harness.wait_for(lambda: "_NET_WM_STATE_HIDDEN" not in scr.states(win), what="the window forward")
        assert prog.poll() is None, "the first program ended"
        assert [w.id for w in scr.titled(harness.TITLE)] == [win.id], "a second window opened"
        scr.close_window(win)
        assert prog.wait(timeout=20) == 0


def test_second_slidehost_hands_over_its_file():
    with harness.Desktop(monitors=1, wm=True) as d:
        host, prog = d.program([os.path.join(SAMPLES, "speaker-3-slides.pptx")])
        win = Window(d)
        try:
            harness.wait_for(lambda: win.list_rows() == 1, what="one presentation in the list")
            second = d.run([harness.LX_SLIDEHOST, os.path.join(SAMPLES, "window-2-slides.pptx")])
            assert second.returncode == 0 and "window-2-slides.pptx" in second.stdout, second
            harness.wait_for(lambda: win.list_rows() == 2, what="the handed file in the list")
            assert d.bus_name_owner() == host.pid and host.poll() is None

            # Every file failed: the second start says so and fails; the running one goes on.
            missing = d.run([harness.LX_SLIDEHOST, os.path.join(d.tmp.name, "missing.pptx")])
            assert missing.returncode == 1 and "missing.pptx" in missing.stderr, missing
            assert d.bus_name_owner() == host.pid
        finally:
            win.close()


def test_slidehost_start_window_and_failed_files():
    with harness.Desktop(monitors=1, wm=True) as d:
        # Every file given failed and nothing else is open: it says so and ends.
        r = d.run([harness.LX_SLIDEHOST, os.path.join(d.tmp.name, "missing.pptx")])
        assert r.returncode == 1 and "none of the files" in r.stderr, r
        assert d.bus_name_owner() is None

        # Nothing open: the start window shows, and its Quit ends the program.
        host = d.slidehost(bus=True)
        wid = harness.wait_for(lambda: d.run(["xdotool", "search", "--onlyvisible", "--name", "^slidehost$"])
                               .stdout.split(), what="the start window")[0]
        d.run(["xdotool", "windowactivate", "--sync", wid, "key", "alt+q"], check=True)
        assert host.wait(timeout=20) == 0


if __name__ == "__main__":
    harness.main([test_second_lecternix_brings_the_first_forward, test_second_slidehost_hands_over_its_file,
                  test_slidehost_start_window_and_failed_files])
