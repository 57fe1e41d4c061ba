"""LibreOffice Impress's windows with the real office on two monitors under openbox, one office start
for the whole journey (it is slow here): its maximised document window is brought to the exact outer
size by one "Rightsize now!" (openbox gives it other borders once it is no longer maximised) while the
first start's "Tip of the Day" dialog (same class) keeps its size; a full-screen show on monitor 2
appears in the slot's thumbnail and the enlarged view; a show in a window is taken from its document
window. Shows are started through the office itself (python3-uno)."""
import os

from Xlib import X, display as xdisplay

import harness
from office import Office
from test_sizing import Driver, Watcher
from test_thumbnails import capture, read_png

FIXTURE = os.path.join(harness.FIXTURES, "lo74-plain-3-slides.pptx")
NAME = "lo74-plain-3-slides.pptx"
STEM = "lo74-plain-3-slides"
DOCUMENT_TITLE = NAME + " - LibreOffice Impress"
SLOW = 240


def managed(disp):
    """(id, class, title) of every managed top-level window."""
    root = disp.screen().root
    ids = root.get_full_property(disp.intern_atom("_NET_CLIENT_LIST"), 0)
    out = []
    for wid in (ids.value if ids else []):
        w = disp.create_resource_object("window", wid)
        name = w.get_full_property(disp.intern_atom("_NET_WM_NAME"), disp.intern_atom("UTF8_STRING"))
        out.append((wid, (w.get_wm_class() or ("", ""))[1], name.value.decode() if name else ""))
    return out


def windows(disp, cls, title):
    return [w for w, c, t in managed(disp) if c == cls and title(t)]


def maximised(disp, wid):
    w = disp.create_resource_object("window", wid)
    state = w.get_full_property(disp.intern_atom("_NET_WM_STATE"), 0)
    names = {disp.get_atom_name(a) for a in (state.value if state else [])}
    return "_NET_WM_STATE_MAXIMIZED_VERT" in names or "_NET_WM_STATE_MAXIMIZED_HORZ" in names


def shows_area(disp, png, area, grid=12):
    """True when the picture is `area` of the screen scaled down: on a grid of points each pixel is one
    of the screen's pixels near the point it stands for, and the points differ in colour."""
    x0, y0, w, h = area
    data = disp.screen().root.get_image(x0, y0, w, h, X.ZPixmap, 0xFFFFFFFF).data
    at = lambda x, y: (data[4 * (y * w + x) + 2], data[4 * (y * w + x) + 1], data[4 * (y * w + x)])  # noqa: E731
    pw, ph, rows = read_png(png)
    seen = set()
    for i in range(grid):
        for j in range(grid):
            px, py = (2 * i + 1) * pw // (2 * grid), (2 * j + 1) * ph // (2 * grid)
            sx, sy = px * w // pw, py * h // ph
            near = {at(min(max(sx + dx, 0), w - 1), min(max(sy + dy, 0), h - 1))
                    for dx in range(-6, 7) for dy in range(-6, 7)}
            if rows[py][px] not in near:
                return False
            seen.add(rows[py][px])
    return len(seen) >= 3


def test_impress_sizing_and_thumbnails():
    with harness.Desktop(monitors=2) as desk:
        office = Office(desk, FIXTURE)
        disp = xdisplay.Display(desk.display)
        watch = Watcher(desk)
        try:
            document = office.document(NAME)
            [doc] = harness.wait_for(lambda: windows(disp, "libreoffice-impress", lambda t: t == DOCUMENT_TITLE),
                                     SLOW, "the document window")
            harness.wait_for(lambda: maximised(disp, doc), SLOW, "the document window maximised")
            # A new profile's first start shows the tip dialog, of the document window's class.
            [tip] = harness.wait_for(
                lambda: windows(disp, "libreoffice-impress", lambda t: t.startswith("Tip of the Day")), SLOW,
                "the Tip of the Day dialog")
            tip_outer = watch.outer(tip)
            watch.pump()
            watch.sizes.clear()  # from here on every size a window takes

            # Sizing: on slidehost's classes nothing of the office is touched; on Impress's its
            # document window gets the exact outer size.
            # Automatic resizing off: one press alone has to reach the exact size.
            docs = os.path.join(desk.tmp.name, "Documents")
            os.makedirs(os.path.join(docs, "Lecternix"))
            with open(os.path.join(docs, "Lecternix", "Lecternix.ini"), "w") as f:
                f.write("[PowerPoint]\nEnableResizingAtStart=0\n")
            driver = Driver(desk, docs)
            driver.do("set Edit1 1100")
            driver.do("set Edit2 700")
            driver.do("click Button1")
            assert maximised(disp, doc)
            driver.do("program impress")
            driver.do("click Button1")
            harness.wait_for(lambda: watch.outer(doc)[2:] == (1100, 700) and not maximised(disp, doc), 60,
                             "the document window at 1100 x 700")
            driver.do("click Button1")
            assert watch.outer(doc)[2:] == (1100, 700)
            watch.pump()
            assert watch.outer(tip) == tip_outer
            assert watch.outermost(tip).id not in watch.sizes, watch.sizes

            # A full-screen show on monitor 2; the presenter console covers monitor 1.
            presentation = document.Presentation
            presentation.IsFullScreen = True
            presentation.Display = 2
            presentation.start()
            [show] = harness.wait_for(
                lambda: [w for w, c, t in managed(disp) if c.startswith("LibreOffice ") and t == "Presenting: " + STEM],
                SLOW, "the show window")
            monitor2 = (desk.mon_w, 0, desk.mon_w, desk.height)
            harness.wait_for(lambda: watch.outer(show) == monitor2, SLOW, "the show on monitor 2")
            thumb, big = None, None

            def slide_in_thumbnail():
                nonlocal thumb, big
                out, thumb, big = capture(desk, "Speaker (fullscreen)", NAME, 1, "impress")
                assert "thumbnail: shown" in out, out
                return shows_area(disp, thumb, monitor2) and shows_area(disp, big, monitor2)

            harness.wait_for(slide_in_thumbnail, SLOW, "the slide in the thumbnail and the enlarged view")
            assert read_png(thumb)[:2] == (356, 200) and read_png(big)[:2] == (710, 400)
            # With the stand-in's classes no show is found: nothing is captured.
            out, _, _ = capture(desk, "Speaker (fullscreen)", NAME, 1, "slidehost")
            assert "thumbnail: none" in out, out
            presentation.end()
            harness.wait_for(lambda: not any(t.startswith("Presenting: ") for _, _, t in managed(disp)), SLOW, "the show ended")

            # A show in a window runs in the document window, captured from there, frame and all.
            presentation.IsFullScreen = False
            presentation.start()
            harness.wait_for(lambda: presentation.Controller is not None and presentation.Controller.isRunning(),
                             SLOW, "the show in the window")

            def window_in_thumbnail():
                out, thumb, _ = capture(desk, "Window", NAME, -1, "impress")
                assert "thumbnail: shown" in out, out
                return shows_area(disp, thumb, watch.outer(doc))

            harness.wait_for(window_in_thumbnail, SLOW, "the document window in the thumbnail")
            out, _, _ = capture(desk, "Window", "other.pptx", -1, "impress")
            assert "thumbnail: none" in out, out
            presentation.end()
        finally:
            watch.close()
            disp.close()
            office.close()


if __name__ == "__main__":
    harness.main([test_impress_sizing_and_thumbnails])
