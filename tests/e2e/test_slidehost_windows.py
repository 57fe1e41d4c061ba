"""slidehost's own windows: a frame window per presentation, a full-screen show on the chosen monitor."""
import os
import signal

import harness

SAMPLES = os.path.join(harness.LX_SOURCE, "samples")
# Slide backgrounds, as slidehost/slide_colors.h lists them.
SLIDE_COLORS = [0xC0392B, 0x27AE60, 0x2980B9, 0xF39C12, 0x8E44AD, 0x16A085, 0xD35400, 0x2C3E50]
NORMAL_VIEW = 0x3C3C3C


def test_frame_and_full_screen_show_on_the_second_monitor():
    with harness.Desktop(monitors=2) as desk:
        p = desk.slidehost("--show-monitor", "2", "--run-show", os.path.join(SAMPLES, "speaker-3-slides.pptx"))
        with harness.Screen(desk) as scr:
            x, y, _, _ = harness.wait_for(lambda: scr.frame_of("speaker-3-slides.pptx"),
                                          what="the presentation's frame window")
            harness.wait_for(lambda: any(c == "screenClass" and r == (desk.mon_w, 0, desk.mon_w, desk.height)
                                         for c, _, r in scr.top_windows()),
                             what="a show window covering the second monitor")
            # The show paints slide 1; its corners show the plain slide colour.
            harness.wait_for(lambda: scr.pixel(desk.mon_w + 3, 3) == SLIDE_COLORS[0]
                             and scr.pixel(2 * desk.mon_w - 4, desk.height - 4) == SLIDE_COLORS[0],
                             what="slide 1 on the second monitor")
            # The frame window stays in its normal view meanwhile.
            harness.wait_for(lambda: scr.pixel(x + 2, y + 2) == NORMAL_VIEW, what="the frame's normal view")
        desk.stop(p, signal.SIGTERM)
        assert p.returncode == 0, p.returncode


def test_window_show_runs_in_the_frame_window():
    with harness.Desktop(monitors=1) as desk, harness.Screen(desk) as scr:
        desk.slidehost("--run-show", os.path.join(SAMPLES, "window-2-slides.pptx"))

        def frame_shows_slide_1():
            r = scr.frame_of("window-2-slides.pptx")
            return r and scr.pixel(r[0] + 2, r[1] + 2) == SLIDE_COLORS[0]
        harness.wait_for(frame_shows_slide_1, what="the show filling the frame window")
        assert not any(c == "screenClass" for c, _, _ in scr.top_windows())


if __name__ == "__main__":
    harness.main([test_frame_and_full_screen_show_on_the_second_monitor, test_window_show_runs_in_the_frame_window])
