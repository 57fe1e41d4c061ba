"""slidehost's own windows: a frame window per presentation, a full-screen show on the chosen monitor."""
import os
import signal

from Xlib import X, display as xdisplay

import harness

SAMPLES = os.path.join(harness.LX_SOURCE, "samples")
# Slide backgrounds, as slidehost/slide_colors.h lists them.
SLIDE_COLORS = [0xC0392B, 0x27AE60, 0x2980B9, 0xF39C12, 0x8E44AD, 0x16A085, 0xD35400, 0x2C3E50]
NORMAL_VIEW = 0x3C3C3C


def top_windows(d):
    """(class, title, (x, y, w, h)) of every managed top-level window."""
    root = d.screen().root
    ids = root.get_full_property(d.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
    out = []
    for wid in (ids.value if ids else []):
        w = d.create_resource_object("window", wid)
        cls = (w.get_wm_class() or ("", ""))[1]
        name = w.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
        title = name.value.decode() if name else (w.get_wm_name() or "")
        g = w.get_geometry()
        pos = w.translate_coords(root, 0, 0)
        out.append((cls, title, (-pos.x, -pos.y, g.width, g.height)))
    return out


def pixel(d, x, y):
    data = d.screen().root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return (data[2] << 16) | (data[1] << 8) | data[0]


def frame_of(d, name):
    return next((r for c, t, r in top_windows(d) if c == "PPTFrameClass" and name in t), None)


def test_frame_and_full_screen_show_on_the_second_monitor():
    with harness.Desktop(monitors=2) as desk:
        p = desk.spawn([harness.LX_SLIDEHOST, "--no-bus", "--show-monitor", "2", "--run-show",
                        os.path.join(SAMPLES, "speaker-3-slides.pptx")])
        d = xdisplay.Display(desk.display)
        try:
            x, y, _, _ = harness.wait_for(lambda: frame_of(d, "speaker-3-slides.pptx"),
                                          what="the presentation's frame window")
            harness.wait_for(lambda: any(c == "screenClass" and r == (desk.mon_w, 0, desk.mon_w, desk.height)
                                         for c, _, r in top_windows(d)),
                             what="a show window covering the second monitor")
            # The show paints slide 1; its corners show the plain slide colour.
            harness.wait_for(lambda: pixel(d, desk.mon_w + 3, 3) == SLIDE_COLORS[0]
                             and pixel(d, 2 * desk.mon_w - 4, desk.height - 4) == SLIDE_COLORS[0],
                             what="slide 1 on the second monitor")
            # The frame window stays in its normal view meanwhile.
            harness.wait_for(lambda: pixel(d, x + 2, y + 2) == NORMAL_VIEW, what="the frame's normal view")
        finally:
            d.close()
        desk.stop(p, signal.SIGTERM)
        assert p.returncode == 0, p.returncode


def test_window_show_runs_in_the_frame_window():
    with harness.Desktop(monitors=1) as desk:
        desk.spawn([harness.LX_SLIDEHOST, "--no-bus", "--run-show", os.path.join(SAMPLES, "window-2-slides.pptx")])
        d = xdisplay.Display(desk.display)
        try:
            def frame_shows_slide_1():
                r = frame_of(d, "window-2-slides.pptx")
                return r and pixel(d, r[0] + 2, r[1] + 2) == SLIDE_COLORS[0]
            harness.wait_for(frame_shows_slide_1, what="the show filling the frame window")
            assert not any(c == "screenClass" for c, _, _ in top_windows(d))
        finally:
            d.close()


if __name__ == "__main__":
    harness.main([test_frame_and_full_screen_show_on_the_second_monitor, test_window_show_runs_in_the_frame_window])
