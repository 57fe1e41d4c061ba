"""The watcher end to end: the companion starts the presentation program, follows its open
presentations in the list, starts it again when it is killed, and receives the new instance's
slide-show events."""
import os
import queue
import signal
import subprocess
import threading
import time

import harness

PROBE = os.path.join(harness.LX_BUILD, "tests", "automation_probe")
SAMPLES = os.path.join(harness.LX_SOURCE, "samples")
NAME = "PowerPoint.Application"
BAND = (0x28, 0x28, 0x28)
LIST_BACK = (0x31, 0x31, 0x31)
# Places in the window's client area.
LIST = (346, 39, 660, 156)
DACLICK = (108, 151, 30, 24)


class Probe:
    """The scripted automation client: one command a line, one answer a line."""

    def __init__(self, d):
        self.p = d.spawn([PROBE], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.p.stdout:
            self.lines.put(line.rstrip("\n"))

    def ok(self, cmd, timeout=30):
        self.p.stdin.write(cmd + "\n")
        self.p.stdin.flush()
        deadline = time.monotonic() + timeout
        while True:
            line = self.lines.get(timeout=max(0.01, deadline - time.monotonic()))
            if line.startswith("event "):
                continue
            assert line.startswith("= "), f"{cmd!r} failed: {line}"
            return line[2:]

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=20)


def host_pid(d):
    out = d.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{NAME}"])
    return int(out.stdout.split()[-1]) if out.returncode == 0 else None


def gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(")")[-1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def stop_host(pid):
    if not gone(pid):
        os.kill(pid, signal.SIGTERM)
    harness.wait_for(lambda: gone(pid), timeout=20, what=f"slidehost {pid} to end")


class Window:
    """The companion's main window, read back as pixels."""

    def __init__(self, d):
        self.scr = harness.Screen(d)
        self.dpy = self.scr.dpy
        self.win = harness.wait_for(self._find, what="the main window")

    def _find(self):
        return next((w for w in self.scr.titled(harness.TITLE) if w.get_geometry().width >= 1168), None)

    def pixels(self, area):
        """Rows of (r, g, b) of `area` (x, y, w, h) in the client area, the window raised first."""
        from Xlib import X
        self.win.configure(stack_mode=X.Above)
        self.dpy.sync()
        x, y, w, h = area
        data = self.win.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
        return [[(data[(r * w + c) * 4 + 2], data[(r * w + c) * 4 + 1], data[(r * w + c) * 4])
                 for c in range(w)] for r in range(h)]

    def list_rows(self):
        """None while the list is hidden, else the number of entries drawn in it."""
        px = self.pixels(LIST)
        if px[-1][-1] == BAND:
            return None
        rows = 0
        for k in range(len(px) // 20):
            if any(p != LIST_BACK for line in px[k * 20:k * 20 + 20] for p in line):
                rows += 1
        return rows

    def lit(self, area):
        return any(p != BAND for line in self.pixels(area) for p in line)

    def close(self):
        self.scr.close()


def test_killed_host_is_started_again_and_followed():
    with harness.Desktop(monitors=1, wm=True) as d:
        log_path = os.path.join(d.tmp.name, "lecternix.log")
        log = open(log_path, "w")

        def log_text():
            with open(log_path) as f:
                return f.read()

        app = d.spawn([os.path.join(harness.LX_BIN, "lecternix"), "--debug-log"], stderr=log)
        hosts = []
        win = probe = None
        try:
            # The companion starts the presentation program itself.
            first = harness.wait_for(lambda: host_pid(d), what="slidehost started by lecternix")
            hosts.append(first)
            win = Window(d)
            probe = Probe(d)
            probe.ok("active")
            for name in ("speaker-3-slides.pptx", "kiosk-4-slides.ppsx"):
                probe.ok(f"app call Presentations.Open {os.path.join(SAMPLES, name)}")
            harness.wait_for(lambda: win.list_rows() == 2, what="two entries in the list")

            os.kill(first, signal.SIGKILL)
            harness.wait_for(lambda: gone(first), what="the killed slidehost to end")

            def new_host():
                pid = host_pid(d)
                return pid if pid and pid != first else None

            hosts.append(harness.wait_for(new_host, what="a new slidehost started by the watcher"))
            harness.wait_for(lambda: "-----------> PowerPointApp restarted" in log_text(),
                             what="the restart in the debug log")
            assert "-----------> E0" in log_text()
            harness.wait_for(lambda: win.list_rows() is None, what="the emptied list hidden")

            # The list follows the new instance.
            probe.ok("active")
            probe.ok(f"app call Presentations.Open {os.path.join(SAMPLES, 'window-2-slides.pptx')}")
            harness.wait_for(lambda: win.list_rows() == 1, what="one entry in the list")

            # Its slide-show events reach the indicator, which is lit for a moment after each: the
            # show is (re)started now and then until a look at the indicator finds it lit.
            probe.ok("keep p app Presentations.Item 1")
            looks = [0]

            def indicator_lit():
                if looks[0] % 25 == 0:
                    probe.ok("p call SlideShowSettings.Run")
                looks[0] += 1
                return win.lit(DACLICK)

            harness.wait_for(indicator_lit, interval=0.01, what="the slide indicator lit by the new instance")
        finally:
            if probe:
                probe.close()
            if win:
                win.close()
            d.stop(app)
            log.close()
            # The program outlives the companion, as it should: the ones started here end here.
            late = host_pid(d)
            for pid in hosts + ([late] if late and late not in hosts else []):
                stop_host(pid)


if __name__ == "__main__":
    harness.main([test_killed_host_is_started_again_and_followed])
