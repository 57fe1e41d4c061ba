"""A private desktop for end-to-end tests: Xvfb on a free display, optionally two RandR monitors,
optionally openbox, and a private D-Bus session bus. Everything started here is stopped on exit."""
import os
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display as xdisplay, protocol

LX_BIN = os.environ.get("LX_BIN", "")
LX_SLIDEHOST = os.environ.get("LX_SLIDEHOST", "")
LX_SOURCE = os.environ.get("LX_SOURCE", os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
LX_BUILD = os.environ.get("LX_BUILD", os.path.join(LX_SOURCE, "build"))
FIXTURES = os.path.abspath(os.path.join(LX_SOURCE, "..", "shared", "fixtures"))
# Whether lecternix parses a command line (--help, --version) before it opens its window.
HAS_COMMAND_LINE = os.path.exists(os.path.join(LX_SOURCE, "app", "command_line.h"))
LECTERNIX = os.path.join(LX_BIN, "lecternix")
TITLE = "Lecternix Control V3.1"  # the main window's title


def wait_for(pred, timeout=20.0, what="condition", interval=0.02):
    """Polls pred() until it returns a true value; fails the test after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    last_exc = None
    while time.monotonic() < deadline:
        try:
            v = pred()
            if v:
                return v
        except Exception as e:  # the condition may fail while things start up
            last_exc = e
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what}" + (f" (last error: {last_exc})" if last_exc else ""))


class Desktop:
    def __init__(self, monitors=1, wm=True, width=1920, height=1080, depth=24, service_dirs=(), without=()):
        """service_dirs: folders of D-Bus service files the private bus activates from, besides
        the system's. without: X extensions the server leaves out, such as "Composite"."""
        self.monitors, self.wm, self.service_dirs, self.without = monitors, wm, service_dirs, without
        self.width, self.height, self.depth = width * monitors, height, depth
        self.mon_w = width
        self.procs = []
        self.env = dict(os.environ)
        self.tmp = tempfile.TemporaryDirectory(prefix="lx-e2e-")

    # -- lifecycle --------------------------------------------------------------------------------
    def __enter__(self):
        try:
            self._start_x()
            self._start_bus()
            if self.wm:
                self._start_wm()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except (ProcessLookupError, PermissionError):
                    p.terminate()
        for p in reversed(self.procs):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                p.wait()
        self.procs.clear()
        self.tmp.cleanup()
        return False

    def _start_x(self):
        r, w = os.pipe()
        p = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{self.width}x{self.height}x{self.depth}",
             "-nolisten", "tcp", "-noreset"] + [a for e in self.without for a in ("-extension", e)],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(w)
        self.procs.append(p)
        data = b""
        deadline = time.monotonic() + 20
        while not data.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(r, 16)
            if not chunk:
                break
            data += chunk
        os.close(r)
        if not data.strip():
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + data.decode().strip()
        self.env["DISPLAY"] = self.display
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.env["HOME"] = self.tmp.name
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.tmp.name, ".config")
        self.env["XDG_RUNTIME_DIR"] = self.tmp.name
        os.chmod(self.tmp.name, 0o700)
        if self.monitors == 2:
            w2 = self.mon_w
            self.run(["xrandr", "--setmonitor", "LEFT", f"{w2}/508x{self.height}/286+0+0", "screen"])
            self.run(["xrandr", "--setmonitor", "RIGHT", f"{w2}/508x{self.height}/286+{w2}+0", "none"])

    def _start_bus(self):
        config = ["--session"]
        if self.service_dirs:
            path = os.path.join(self.tmp.name, "session.conf")
            with open(path, "w") as f:
                f.write("<busconfig>\n  <include>/usr/share/dbus-1/session.conf</include>\n" +
                        "".join(f"  <servicedir>{d}</servicedir>\n" for d in self.service_dirs) + "</busconfig>\n")
            config = [f"--config-file={path}"]
        r, w = os.pipe()
        # The desktop's environment: programs the bus activates open their windows on this display.
        p = subprocess.Popen(["dbus-daemon", *config, "--nofork", f"--print-address={w}"], pass_fds=(w,),
                             env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
        os.close(w)
        self.procs.append(p)
        data = b""
        while not data.endswith(b"\n"):
            chunk = os.read(r, 256)
            if not chunk:
                break
            data += chunk
        os.close(r)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = data.decode().strip()

    def _start_wm(self):
        self.spawn(["openbox", "--sm-disable"])
        wait_for(lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout,
                 what="openbox")

    # -- helpers -----------------------------------------------------------------------------------
    def spawn(self, args, **kw):
        """Starts a process in its own group; it is stopped when the desktop closes."""
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(args, env=kw.pop("env", self.env), start_new_session=True, **kw)
        self.procs.append(p)
        return p

    def run(self, args, check=False, **kw):
        return subprocess.run(args, env=self.env, capture_output=True, text=True, check=check, timeout=60, **kw)

    def stop(self, p, sig=signal.SIGTERM):
        """Stops one spawned process (and its group) now."""
        if p.poll() is None:
            try:
                os.killpg(p.pid, sig)
            except ProcessLookupError:
                pass
        p.wait(timeout=10)

    def slidehost(self, *args, bus=False, **kw):
        """Starts slidehost with `args` (text or bytes); off the session bus unless `bus`."""
        return self.spawn([LX_SLIDEHOST, *([] if bus else ["--no-bus"]), *args], **kw)

    def program(self, files=()):
        """slidehost on the bus with `files` open, then Lecternix once the host owns the bus name:
        (host, program)."""
        host = self.slidehost(*files, bus=True)
        wait_for(lambda: self.bus_name_owner() == host.pid, timeout=60, what="the host on the bus")
        return host, self.spawn([LECTERNIX])

    def bus_name_owner(self, name="PowerPoint.Application"):
        """The process that owns `name` on the session bus, or None."""
        r = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{name}"])
        return int(r.stdout.split()[-1]) if r.returncode == 0 and "uint32" in r.stdout else None

    def screenshot(self, path):
        """Writes the whole screen as a PNG, with the project's own screenshot script."""
        sys.path.insert(0, os.path.join(LX_SOURCE, "scripts"))
        import screenshot
        screenshot.main(self.display, path)

class Screen:
    """A connection of the test's own to the desktop's display: the managed windows, their titles,
    places and states, and the screen's pixels. Closed on leaving a `with` block."""

    def __init__(self, d):
        self.dpy = xdisplay.Display(d.display)
        self.root = self.dpy.screen().root
        self.atom = self.dpy.intern_atom

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        self.dpy.close()

    def clients(self):
        """The windows the window manager manages, oldest first."""
        prop = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        return [self.dpy.create_resource_object("window", w) for w in (prop.value if prop else [])]

    def title(self, w):
        p = w.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
        return p.value.decode("utf-8", "replace") if p else (w.get_wm_name() or "")

    def pid(self, w):
        p = w.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
        return p.value[0] if p else None

    def titled(self, title, pid=None):
        """The managed windows of that title (of that process, when given)."""
        return [w for w in self.clients() if self.title(w) == title and (pid is None or self.pid(w) == pid)]

    def main_window(self, prog, timeout=60):
        """Waits for the program's main window and returns it; with a host at hand start-up shows
        no message box, whose title is the same."""
        def find():
            for w in self.titled(TITLE, prog.pid):
                assert self.rect(w)[2:] == (1168, 798), "start-up showed a message box"
                return w
            return None
        return wait_for(find, timeout=timeout, what="the main window")

    def rect(self, w):
        """Client rectangle in root coordinates."""
        g = w.get_geometry()
        t = self.root.translate_coords(w, 0, 0)
        return t.x, t.y, g.width, g.height

    def top_windows(self):
        """(class, title, (x, y, w, h)) of every managed window."""
        return [((w.get_wm_class() or ("", ""))[1], self.title(w), self.rect(w)) for w in self.clients()]

    def frame_of(self, name):
        """The rectangle of slidehost's frame window whose title holds `name`, or None."""
        return next((r for c, t, r in self.top_windows() if c == "PPTFrameClass" and name in t), None)

    def on_top(self, w):
        """No window stacked above `w` overlaps it."""
        prop = self.root.get_full_property(self.atom("_NET_CLIENT_LIST_STACKING"), X.AnyPropertyType)
        ids = list(prop.value) if prop else []
        if w.id not in ids:
            return False
        x, y, width, height = self.rect(w)
        for wid in ids[ids.index(w.id) + 1:]:
            ax, ay, aw, ah = self.rect(self.dpy.create_resource_object("window", wid))
            if ax < x + width and x < ax + aw and ay < y + height and y < ay + ah:
                return False
        return True

    def bring_to_top(self, d, w):
        """Activates `w` unless nothing covers it, and waits until nothing does: another program's
        window may come up over it at any time, and the window manager may refuse the request."""
        if not self.on_top(w):
            d.run(["xdotool", "windowactivate", str(w.id)], check=True)
            wait_for(lambda: self.on_top(w), what="the window on top")

    def states(self, w):
        p = w.get_full_property(self.atom("_NET_WM_STATE"), Xatom.ATOM)
        return {self.dpy.get_atom_name(a) for a in (p.value if p else [])}

    def pixel(self, x, y):
        """The screen's pixel at root (x, y) as 0xRRGGBB."""
        b = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return b[2] << 16 | b[1] << 8 | b[0]

    def close_window(self, w):
        """Asks the window to close, as the title bar's close button does."""
        ev = protocol.event.ClientMessage(window=w, client_type=self.atom("WM_PROTOCOLS"),
                                          data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        w.send_event(ev)
        self.dpy.flush()


def main(tests):
    """Runs the given test functions; prints one line each and 'N passed, N failed' at the end."""
    # Stopped from outside (a time limit), the tests still end what they started on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    passed = failed = 0
    for t in tests:
        try:
            t()
            print(f"PASS {t.__name__}", flush=True)
            passed += 1
        except Exception as e:
            import traceback
            traceback.print_exc()
            print(f"FAIL {t.__name__}: {e}", flush=True)
            failed += 1
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
