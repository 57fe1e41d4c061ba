"""Window sizing on a real X server, with openbox and without a window manager: frame windows of other
processes (slidehost's and a plain window given that class) end at exactly the target OUTER size,
measured here on the outermost window (the frame under openbox, the client without a window manager),
each at its own top-left, maximised and full-screen ones too; "Screw Up test :-)" is undone by the
next tick.
The real program is clicked through with xdotool; the sizing driver (the main window on the X11 window
system with other services faked) also reports the window system's walk, titles and pictures."""
import os
import queue
import subprocess
import threading

from Xlib import X, display, protocol

import harness

HERE = os.path.dirname(os.path.abspath(__file__))
DRIVER = os.path.join(harness.LX_BUILD, "tests", "sizing_driver")
SAMPLES = os.path.join(harness.LX_SOURCE, "samples")


class Watcher:
    """Our own connection: measures outer rectangles and records every size each top-level window took."""

    def __init__(self, d):
        self.dp = display.Display(d.display)
        self.root = self.dp.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.dp.sync()
        self.sizes = {}  # outermost window id -> sizes seen

    def close(self):
        self.dp.close()

    def outermost(self, wid):
        w = self.dp.create_resource_object("window", wid)
        while True:
            parent = w.query_tree().parent
            if parent.id == self.root.id:
                return w
            w = parent

    def windows_of(self, instance, cls):
        """Client windows whose WM_CLASS is (instance, cls), below the root or inside a frame."""
        found = []
        for top in self.root.query_tree().children:
            for w in [top] + list(top.query_tree().children):
                try:
                    if w.get_wm_class() == (instance, cls):
                        found.append(w.id)
                except Exception:  # gone meanwhile
                    pass
        return found

    def state(self, wid):
        """Names of the window's _NET_WM_STATE atoms."""
        w = self.dp.create_resource_object("window", wid)
        p = w.get_full_property(self.dp.intern_atom("_NET_WM_STATE"), X.AnyPropertyType)
        return {self.dp.get_atom_name(a) for a in (p.value if p else [])}

    def maximise(self, wid):
        """Asks the window manager to maximise the window, as its title bar's button does."""
        w = self.dp.create_resource_object("window", wid)
        atom = self.dp.intern_atom
        ev = protocol.event.ClientMessage(window=w, client_type=atom("_NET_WM_STATE"), data=(32, [
            1, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2, 0]))
        self.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.dp.sync()

    def outer(self, wid):
        """(left, top, width, height) of the window's outermost ancestor below the root, border included."""
        top = self.outermost(wid)
        g = top.get_geometry()
        return (g.x, g.y, g.width + 2 * g.border_width, g.height + 2 * g.border_width)

    def pump(self):
        while self.dp.pending_events():
            e = self.dp.next_event()
            if e.type == X.ConfigureNotify:
                self.sizes.setdefault(e.window.id, []).append(
                    (e.width + 2 * e.border_width, e.height + 2 * e.border_width))

    def saw(self, wid, size):
        self.pump()
        return size in self.sizes.get(self.outermost(wid).id, [])


class Driver:
    """The sizing section on the real window system, clicked through its controls."""

    def __init__(self, d, documents=None):
        self.p = d.spawn([DRIVER] + ([documents] if documents else []), stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.expect("ready")

    def _read(self):
        for line in self.p.stdout:
            self.lines.put(line.rstrip("\n"))

    def expect(self, text, timeout=30):
        """The lines before `text`."""
        before = []
        while True:
            try:
                line = self.lines.get(timeout=timeout)
            except queue.Empty:
                raise AssertionError(f"driver did not say {text!r}")
            assert not line.startswith("error:"), line
            if line == text:
                return before
            before.append(line)

    def do(self, command):
        self.p.stdin.write(command + "\n")
        self.p.stdin.flush()
        return self.expect("done")

    def get(self, field):
        [line] = self.do(f"get {field}")
        return line.removeprefix("text: ")

    def windows(self, cls):
        """Per frame window, top first: id -> (left, top, width, height, picture size, centre pixel, title)."""
        out = {}
        for line in self.do(f"windows {cls}"):
            _, wid, left, top, width, height, picture, centre, title = line.split(" ", 8)
            out[int(wid)] = (int(left), int(top), int(width), int(height), picture, centre, title)
        return out


def make_windows(d, *specs):
    p = d.spawn(["/usr/bin/python3", os.path.join(HERE, "sizing_windows.py"), *specs], stdout=subprocess.PIPE,
                text=True)
    return [int(i) for i in p.stdout.readline().split()]


def at_size(watch, wins, start, size):
    """Every window at `size`, its top-left where it started."""
    return all(watch.outer(w) == start[w][:2] + size for w in wins)


def check_sizing(wm):
    with harness.Desktop(wm=wm) as d:
        watch = Watcher(d)
        try:
            # The second window grows past the monitor's right edge; the hidden one is never shown; the
            # last two the window manager holds maximised and full screen.
            frames = make_windows(d, "PPTFrameClass:60,50,640,480", "pptframeclass:1200,300,500,400",
                                  "PPTFrameClass:10,10,300,300:hidden", "PPTFrameClass:200,150,400,300:maximised",
                                  "PPTFrameClass:300,200,400,300:fullscreen")
            held = frames[3:]
            [other] = make_windows(d, "OtherClass:100,600,300,200")
            # The presentation program's stand-in with two presentations open: a frame window each.
            d.spawn([harness.LX_SLIDEHOST, "--no-bus", os.path.join(SAMPLES, "speaker-3-slides.pptx"),
                     os.path.join(SAMPLES, "window-2-slides.pptx")])
            hosted = harness.wait_for(lambda: len(watch.windows_of("slidehost", "PPTFrameClass")) == 2 and
                                      watch.windows_of("slidehost", "PPTFrameClass"), what="slidehost windows")
            frames += hosted
            shown = frames[:2] + held + hosted
            if wm:
                harness.wait_for(lambda: all(watch.outermost(w).id != w for w in shown + [other]), what="frames")
                harness.wait_for(lambda: [watch.outer(w)[2:] for w in held] == [(1920, 1080)] * 2, what="held")
            start = {w: watch.outer(w) for w in frames + [other]}

            # Start-up reads the default size 1188 x 720 and runs one pass; resizing is on at start.
            driver = Driver(d)
            harness.wait_for(lambda: at_size(watch, frames, start, (1188, 720)), what="1188x720")
            # Ordinary windows now, whatever state the window manager held them in.
            assert not wm or not any(watch.state(w) & {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                                                       "_NET_WM_STATE_FULLSCREEN"} for w in held)

            driver.do("set Edit1 1000")
            driver.do("set Edit2 700")
            driver.do("click Button1")
            harness.wait_for(lambda: at_size(watch, frames, start, (1000, 700)), what="1000x700")

            driver.do("click SRColorButton1")
            harness.wait_for(lambda: all(watch.saw(w, (500, 500)) for w in shown), what="500x500")
            harness.wait_for(lambda: at_size(watch, frames, start, (1000, 700)), what="undone by a tick")
            assert watch.outer(other) == start[other]
        finally:
            watch.close()


def check_capture_and_walk(wm):
    with harness.Desktop(wm=wm) as d:
        watch = Watcher(d)
        try:
            documents = os.path.join(d.tmp.name, "Documents")
            os.makedirs(os.path.join(documents, "Lecternix"))
            with open(os.path.join(documents, "Lecternix", "Lecternix.ini"), "w") as f:
                f.write("[PowerPoint]\nEnableResizingAtStart=0\n")
            driver = Driver(d, documents)
            # Capture is enabled by switching automatic resizing off.
            driver.do("click Button3")
            driver.do("click Button3")

            a, b, plain, hidden = make_windows(d, "PPTFrameClass:60,50,640,480", "PPTFrameClass:700,100,500,400",
                                               "PPTFRAMECLASS:300,500,320,200:plain",
                                               "PPTFrameClass:10,10,300,300:hidden")
            shown = [a, b, plain]
            if wm:
                harness.wait_for(lambda: all(watch.outermost(w).id != w for w in shown), what="frames")
            # Classes a client may store but no frame window has: empty, or one string filling the
            # padded reply (openbox owns such a window too). They are read within their length, never matched.
            odd = make_windows(d, "PPTFrameClass:0,0,50,50:noclass", "PPTFrameClas:0,0,50,50:oneclass",
                               "PPTFrameClass:0,0,50,50:oneclass")
            in_order = lambda: [w for w in driver.windows("pptframeclass") if w in shown]  # noqa: E731
            harness.wait_for(lambda: in_order() == [plain, b, a], what="walk order")

            walk = driver.windows("PPTFrameClass")
            assert sorted(walk) == sorted(shown + [hidden]), walk
            assert not set(odd) & set(driver.windows("PPTFrameClas")), odd
            for w in shown:
                left, top, width, height, picture, centre, _ = walk[w]
                assert (left, top, width, height) == watch.outer(w), (walk[w], watch.outer(w))
                assert picture == f"{width}x{height}" and centre == "#ffffff", walk[w]
            assert walk[a][6] == "PPTFrameClass \u2013 window 1", walk[a]
            assert walk[plain][6] == "PPTFRAMECLASS window 3", walk[plain]
            assert walk[hidden][4:6] == ("0x0", "none"), walk[hidden]

            # The topmost frame window: the hidden one never shown lies on top without a window manager.
            top = plain if wm else hidden
            driver.do("click Button6")
            assert (int(driver.get("Edit1")), int(driver.get("Edit2"))) == watch.outer(top)[2:]
            d.run(["xdotool", "windowraise", str(b)], check=True)
            harness.wait_for(lambda: in_order()[0] == b, what="b on top")
            driver.do("click Button6")
            assert (int(driver.get("Edit1")), int(driver.get("Edit2"))) == watch.outer(b)[2:]
        finally:
            watch.close()


def lecternix_click(d, wid, x, y):
    """A click at (x, y) of the main window's client area."""
    d.run(["xdotool", "mousemove", "--sync", "--window", str(wid), str(x), str(y), "click", "1"], check=True)


# Centres of the section's controls in the main window: Panel4 (0, 600), Panel8 (402, 3), Panel1 (3, 29).
def at(left, top, width, height):
    return 0 + 402 + 3 + left + width // 2, 600 + 3 + 29 + top + height // 2


SCREW_UP, RIGHTSIZE, TOGGLE, EDIT1 = at(128, 25, 120, 19), at(128, 46, 120, 19), at(128, 4, 120, 19), at(155, 88, 66, 19)


def check_lecternix_with_slidehost(wm):
    with harness.Desktop(wm=wm) as d:
        watch = Watcher(d)
        try:
            os.makedirs(os.path.join(d.tmp.name, "Documents", "Lecternix"))
            with open(os.path.join(d.tmp.name, "Documents", "Lecternix", "Lecternix.ini"), "w") as f:
                f.write("[PowerPoint]\nwidth=1000\nheight=700\nEnableResizingAtStart=1\n")
            d.spawn([harness.LX_SLIDEHOST, os.path.join(SAMPLES, "speaker-3-slides.pptx")])
            harness.wait_for(lambda: "boolean true" in d.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.NameHasOwner", "string:PowerPoint.Application"]).stdout, what="host on the bus")
            [plain] = make_windows(d, "PPTFrameClass:1300,200,400,300")
            [hosted] = harness.wait_for(lambda: watch.windows_of("slidehost", "PPTFrameClass"), what="host window")
            frames = [plain, hosted]
            if wm:
                harness.wait_for(lambda: all(watch.outermost(w).id != w for w in frames), what="frames")
                # The presenter maximised the presentation's window.
                watch.maximise(hosted)
                harness.wait_for(lambda: watch.outer(hosted) == (0, 0, 1920, 1080), what="maximised")
            start = {w: watch.outer(w) for w in frames}

            # Start-up reads 1000 x 700, runs one pass and switches automatic resizing on.
            d.spawn([os.path.join(harness.LX_BIN, "lecternix")])
            harness.wait_for(lambda: at_size(watch, frames, start, (1000, 700)), what="1000x700 at start")
            wid = int(harness.wait_for(lambda: d.run(["xdotool", "search", "--onlyvisible", "--name",
                                                      "^Lecternix Control V3.1$"]).stdout.split()[0], what="window"))

            lecternix_click(d, wid, *SCREW_UP)
            harness.wait_for(lambda: all(watch.saw(w, (500, 500)) for w in frames), what="500x500")
            harness.wait_for(lambda: at_size(watch, frames, start, (1000, 700)), what="undone by a tick")

            # Off, a new width typed into the field, then "Rightsize now!".
            lecternix_click(d, wid, *TOGGLE)
            lecternix_click(d, wid, *EDIT1)
            d.run(["xdotool", "key", "--window", str(wid), "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"],
                  check=True)
            d.run(["xdotool", "type", "--window", str(wid), "900"], check=True)
            lecternix_click(d, wid, *RIGHTSIZE)
            harness.wait_for(lambda: at_size(watch, frames, start, (900, 700)), what="900x700")
        finally:
            watch.close()


def test_lecternix_with_slidehost_openbox():
    check_lecternix_with_slidehost(wm=True)


def test_lecternix_with_slidehost_no_window_manager():
    check_lecternix_with_slidehost(wm=False)


def test_openbox():
    check_sizing(wm=True)


def test_no_window_manager():
    check_sizing(wm=False)


def test_capture_and_window_walk_openbox():
    check_capture_and_walk(wm=True)


def test_capture_and_window_walk_no_window_manager():
    check_capture_and_walk(wm=False)


if __name__ == "__main__":
    harness.main([test_openbox, test_no_window_manager, test_capture_and_window_walk_openbox,
                  test_capture_and_window_walk_no_window_manager, test_lecternix_with_slidehost_openbox,
                  test_lecternix_with_slidehost_no_window_manager])
