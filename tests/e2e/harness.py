"""A private desktop for end-to-end tests: Xvfb on a free display, optionally two RandR monitors,
optionally openbox, and a private D-Bus session bus. Everything started here is stopped on exit."""
import os
import signal
import subprocess
import sys
import tempfile
import time

LX_BIN = os.environ.get("LX_BIN", "")
LX_SLIDEHOST = os.environ.get("LX_SLIDEHOST", "")
LX_SOURCE = os.environ.get("LX_SOURCE", os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
LX_BUILD = os.environ.get("LX_BUILD", os.path.join(LX_SOURCE, "build"))
FIXTURES = os.path.abspath(os.path.join(LX_SOURCE, "..", "shared", "fixtures"))
# Whether lecternix parses a command line (--help, --version) before it opens its window.
HAS_COMMAND_LINE = os.path.exists(os.path.join(LX_SOURCE, "app", "command_line.h"))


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
    def __init__(self, monitors=1, wm=True, width=1920, height=1080, depth=24, service_dirs=()):
        """service_dirs: folders of D-Bus service files the private bus activates from, besides
        the system's."""
        self.monitors, self.wm, self.service_dirs = monitors, wm, service_dirs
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
             "-nolisten", "tcp", "-noreset"],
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

    def screenshot(self, path):
        """Writes the whole screen as a PNG, with the project's own screenshot script."""
        sys.path.insert(0, os.path.join(LX_SOURCE, "scripts"))
        import screenshot
        screenshot.main(self.display, path)

def main(tests):
    """Runs the given test functions; prints one line each and 'N passed, N failed' at the end."""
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
