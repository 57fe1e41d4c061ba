"""The real program on a virtual desktop with a real presentation host: the main window opens at its
fixed size, centred, shows its layout (saved as a picture under the build tree); closing it ends the
program while the host keeps running; with no host running the program starts one."""
import os
import signal
import struct
import zlib

import harness
from Xlib import X, Xatom, display as xdisplay, protocol

TITLE = "Lecternix Control V3.1"
ARTIFACTS = os.path.join(harness.LX_BUILD, "artifacts")


class Screen:
    def __init__(self, d):
        self.dpy = xdisplay.Display(d.display)
        self.root = self.dpy.screen().root
        self.atom = lambda n: self.dpy.intern_atom(n)

    def close(self):
        self.dpy.close()

    def clients(self):
        prop = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        return [self.dpy.create_resource_object("window", w) for w in (prop.value if prop else [])]

    def title(self, w):
        p = w.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
        return p.value.decode() if p else (w.get_wm_name() or "")

    def rect(self, w):
        """Client rectangle in root coordinates."""
        g = w.get_geometry()
        t = self.root.translate_coords(w, 0, 0)
        return t.x, t.y, g.width, g.height

    def pid(self, w):
        p = w.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
        return p.value[0] if p else None

    def close_window(self, w):
        """Asks the window to close, as the title bar's close button does."""
        ev = protocol.event.ClientMessage(window=w, client_type=self.atom("WM_PROTOCOLS"),
                                          data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        w.send_event(ev)
        self.dpy.flush()

    def grab(self, x, y, w, h, path):
        raw = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
        rows = []
        for r in range(h):
            line = raw[r * w * 4:(r + 1) * w * 4]
            rgb = bytearray(w * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(b"\0" + bytes(rgb))

        def chunk(t, b):
            return struct.pack(">I", len(b)) + t + b + struct.pack(">I", zlib.crc32(t + b) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def main_window(scr, prog):
    """The main window once it is mapped; with a host at hand start-up shows no error box."""
    for w in scr.clients():
        if scr.title(w) == TITLE and scr.pid(w) == prog.pid:
            assert scr.rect(w)[2:] == (1168, 798), "start-up showed a message box"
            return w
    return None


def host_pid(d):
    """The process that owns the presentation program's bus name, or None."""
    r = d.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
               "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:PowerPoint.Application"])
    return int(r.stdout.split()[-1]) if r.returncode == 0 and "uint32" in r.stdout else None


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    with open(f"/proc/{pid}/stat") as f:
        return f.read().split(")")[-1].split()[0] != "Z"


def states(scr, w):
    p = w.get_full_property(scr.atom("_NET_WM_STATE"), Xatom.ATOM)
    return {scr.dpy.get_atom_name(a) for a in (p.value if p else [])}


def pixel(scr, x, y):
    b = scr.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return b[2] << 16 | b[1] << 8 | b[0]


def start(d, files=()):
    host = d.spawn([harness.LX_SLIDEHOST, *files])
    harness.wait_for(lambda: host_pid(d) == host.pid, timeout=30, what="the host on the bus")
    prog = d.spawn([os.path.join(harness.LX_BIN, "lecternix")])
    return host, prog


def test_window_layout_and_close():
    os.makedirs(ARTIFACTS, exist_ok=True)
    with harness.Desktop(monitors=1, wm=True) as d:
        samples = os.path.join(harness.LX_SOURCE, "samples")
        host, prog = start(d, [os.path.join(samples, f) for f in ("speaker-3-slides.pptx", "window-2-slides.pptx")])
        scr = Screen(d)
        try:
            win = harness.wait_for(lambda: main_window(scr, prog), timeout=30, what="the main window")
            x, y, w, h = scr.rect(win)
            assert (w, h) == (1168, 798), (w, h)
            hints = win.get_wm_normal_hints()
            assert (hints.min_width, hints.min_height, hints.max_width, hints.max_height) == (1168, 798, 1168, 798)
            # Centred on the screen: the client's centre lies within the window manager's frame of it.
            assert abs(x + w / 2 - d.width / 2) <= 8 and abs(y + h / 2 - d.height / 2) <= 20, (x, y)

            # The frame: openbox draws its title bar above the client.
            top = 20
            harness.wait_for(lambda: pixel(scr, x + 500, y + 15) == 0x2B2B2B, what="the title strip drawn")
            # The watcher has shown the open presentations: the open-files picture is on.
            harness.wait_for(lambda: pixel(scr, x + 148, y + 85) != 0x282828, what="the open presentations shown")
            d.screenshot(os.path.join(ARTIFACTS, "desktop.png"))
            scr.grab(x - 1, y - top, w + 2, h + top + 5, os.path.join(ARTIFACTS, "main-window.png"))

            scr.close_window(win)
            assert prog.wait(timeout=20) == 0
            assert host.poll() is None, "the host ended with the program"
            assert host_pid(d) == host.pid
        finally:
            scr.close()


def test_tray_button_without_notification_area():
    # This desktop has no notification area: the tray button minimises to the taskbar instead.
    with harness.Desktop(monitors=1, wm=True) as d:
        host, prog = start(d)
        scr = Screen(d)
        try:
            win = harness.wait_for(lambda: main_window(scr, prog), timeout=30, what="the main window")
            x, y, _, _ = scr.rect(win)
            harness.wait_for(lambda: pixel(scr, x + 500, y + 15) == 0x2B2B2B, what="the title strip drawn")
            d.run(["xdotool", "mousemove", str(x + 986 + 23), str(y + 15), "click", "1"], check=True)
            harness.wait_for(lambda: "_NET_WM_STATE_HIDDEN" in states(scr, win), what="the window minimised")
            assert win.id in [c.id for c in scr.clients()], "the window left the taskbar"

            d.run(["xdotool", "windowactivate", str(win.id)], check=True)
            harness.wait_for(lambda: "_NET_WM_STATE_HIDDEN" not in states(scr, win), what="the window restored")
            scr.close_window(win)
            assert prog.wait(timeout=20) == 0
        finally:
            scr.close()


def test_starts_host_when_none_runs():
    with harness.Desktop(monitors=1, wm=True) as d:
        prog = d.spawn([os.path.join(harness.LX_BIN, "lecternix")])
        scr = Screen(d)
        pid = None
        try:
            harness.wait_for(lambda: main_window(scr, prog), timeout=30, what="the main window")
            pid = host_pid(d)
            assert pid, "no host was started"
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                assert os.path.basename(f.read().split(b"\0")[0]) == b"slidehost"
            win = main_window(scr, prog)
            scr.close_window(win)
            assert prog.wait(timeout=20) == 0
            assert alive(pid), "the host ended with the program"
        finally:
            scr.close()
            # The host outlives the program by design; this test ends it.
            if pid and alive(pid):
                os.kill(pid, signal.SIGTERM)
                harness.wait_for(lambda: not alive(pid), timeout=10, what="the host ended")


if __name__ == "__main__":
    harness.main([test_window_layout_and_close, test_tray_button_without_notification_area,
                  test_starts_host_when_none_runs])
