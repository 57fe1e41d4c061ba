"""slidehost's own windows: a frame window per presentation, a full-screen show on the chosen monitor."""
import os
import signal

from Xlib import X, display as xdisplay

import harness

SAMPLES = os.path.join(harness.LX_SOURCE, "samples")
# Slide backgrounds, as slidehost/slide_colors.h lists them.
SLIDE_COLORS = [0xC0392B, 0x27AE60, 0x2980B9, 0xF39C12, 0x8E44AD, 0x16A085, 0xD35400, 0x2C3E50]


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


def test_frame_and_full_screen_show_on_the_second_monitor():
    with harness.Desktop(monitors=2) as desk:
        p = desk.spawn([harness.LX_SLIDEHOST, "--no-bus", "--show-monitor", "2", "--run-show",
                        os.path.join(SAMPLES, "speaker-3-slides.pptx")])
        d = xdisplay.Display(desk.display)
        try:
            harness.wait_for(lambda: any(c == "PPTFrameClass" and "speaker-3-slides.pptx" in t
                                         for c, t, _ in top_windows(d)), what="the presentation's frame window")
            harness.wait_for(lambda: any(c == "screenClass" and r == (desk.mon_w, 0, desk.mon_w, desk.height)
                                         for c, _, r in top_windows(d)),
                             what="a show window covering the second monitor")
            # The show paints slide 1; its corners show the plain slide colour.
            harness.wait_for(lambda: pixel(d, desk.mon_w + 3, 3) == SLIDE_COLORS[0]
                             and pixel(d, 2 * desk.mon_w - 4, desk.height - 4) == SLIDE_COLORS[0],
                             what="slide 1 on the second monitor")
        finally:
            d.close()
        desk.stop(p, signal.SIGTERM)
        assert p.returncode == 0, p.returncode


if __name__ == "__main__":
    harness.main([test_frame_and_full_screen_show_on_the_second_monitor])
