"""Second starts as a desktop user makes them: a second Lecternix brings the running window forward
and ends; a second slidehost hands its file to the running one, where Lecternix's list shows it; a
slidehost with nothing open shows its start window; one whose every file failed says so and ends."""
import os

import harness
from test_shell import Screen, host_pid, main_window, start, states
from test_watcher import Window

LECTERNIX = os.path.join(harness.LX_BIN, "lecternix")
SAMPLES = os.path.join(harness.LX_SOURCE, "samples")


def test_second_lecternix_brings_the_first_forward():
    with harness.Desktop(monitors=1, wm=True) as d:
        host, prog = start(d)
        scr = Screen(d)
        try:
            win = harness.wait_for(lambda: main_window(scr, prog), timeout=30, what="the main window")
            d.run(["xdotool", "windowminimize", str(win.id)], check=True)
            harness.wait_for(lambda: "_NET_WM_STATE_HIDDEN" in states(scr, win), what="the window minimised")

            second = d.run([LECTERNIX])
            assert second.returncode == 0, second
            harness.wait_for(lambda: "_NET_WM_STATE_HIDDEN" not in states(scr, win), what="the window forward")
            assert prog.poll() is None, "the first program ended"
            titled = [w for w in scr.clients() if scr.title(w) == "Lecternix Control V3.1"]
            assert [w.id for w in titled] == [win.id], "a second window opened"
            scr.close_window(win)
            assert prog.wait(timeout=20) == 0
        finally:
            scr.close()


def test_second_slidehost_hands_over_its_file():
    with harness.Desktop(monitors=1, wm=True) as d:
        host, prog = start(d, [os.path.join(SAMPLES, "speaker-3-slides.pptx")])
        win = Window(d)
        try:
            harness.wait_for(lambda: win.list_rows() == 1, what="one presentation in the list")
            second = d.run([harness.LX_SLIDEHOST, os.path.join(SAMPLES, "window-2-slides.pptx")])
            assert second.returncode == 0 and "window-2-slides.pptx" in second.stdout, second
            harness.wait_for(lambda: win.list_rows() == 2, what="the handed file in the list")
            assert host_pid(d) == host.pid and host.poll() is None

            # Every file failed: the second start says so and fails; the running one goes on.
            missing = d.run([harness.LX_SLIDEHOST, os.path.join(d.tmp.name, "missing.pptx")])
            assert missing.returncode == 1 and "missing.pptx" in missing.stderr, missing
            assert host_pid(d) == host.pid
        finally:
            win.close()


def test_slidehost_start_window_and_failed_files():
    with harness.Desktop(monitors=1, wm=True) as d:
        # Every file given failed and nothing else is open: it says so and ends.
        r = d.run([harness.LX_SLIDEHOST, os.path.join(d.tmp.name, "missing.pptx")])
        assert r.returncode == 1 and "none of the files" in r.stderr, r
        assert host_pid(d) is None

        # Nothing open: the start window shows, and its Quit ends the program.
        host = d.spawn([harness.LX_SLIDEHOST])
        wid = harness.wait_for(lambda: d.run(["xdotool", "search", "--onlyvisible", "--name", "^slidehost$"])
                               .stdout.split(), what="the start window")[0]
        d.run(["xdotool", "windowactivate", "--sync", wid, "key", "alt+q"], check=True)
        assert host.wait(timeout=20) == 0


if __name__ == "__main__":
    harness.main([test_second_lecternix_brings_the_first_forward, test_second_slidehost_hands_over_its_file,
                  test_slidehost_start_window_and_failed_files])
