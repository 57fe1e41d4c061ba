"""Automation over the session bus end to end: a client starts the presentation program, drives a
presentation through its show, receives the slide-show events in order, and meets the failure paths
(busy, too slow, gone, a second start)."""
import os
import queue
import signal
import subprocess
import threading
import time

import harness

PROBE = os.path.join(harness.LX_BUILD, "tests", "automation_probe")
SAMPLE = os.path.join(harness.LX_SOURCE, "samples", "speaker-5-slides-builds.pptx")
NAME = "PowerPoint.Application"
BUSY = "The message filter indicated that the application is busy."
GONE = "The RPC server is unavailable."
TIMED_OUT = "The presentation program did not answer in time"


class Probe:
    """The scripted client: one command a line, one answer a line, events whenever they come."""

    def __init__(self, d, **env):
        self.p = d.spawn([PROBE], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                         env=dict(d.env, **env))
        self.lines = queue.Queue()
        self.events = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.p.stdout:
            self.lines.put(line.rstrip("\n"))

    def _take(self, timeout):
        line = self.lines.get(timeout=timeout)
        if line.startswith("event "):
            self.events.append(line[6:])
            return None
        return line

    def ask(self, cmd, timeout=30):
        self.p.stdin.write(cmd + "\n")
        self.p.stdin.flush()
        deadline = time.monotonic() + timeout
        while True:
            line = self._take(max(0.01, deadline - time.monotonic()))
            if line is not None:
                return line[0] == "=", line[2:]

    def ok(self, cmd):
        good, text = self.ask(cmd)
        assert good, f"{cmd!r} failed: {text}"
        return text

    def fails(self, cmd):
        good, text = self.ask(cmd)
        assert not good, f"{cmd!r} answered {text!r}"
        return text

    def events_after(self, cmd, count):
        """Runs cmd and returns the next `count` events it raised."""
        start = len(self.events)
        self.ok(cmd)

        def arrived():
            try:
                while True:
                    line = self.lines.get_nowait()
                    assert line.startswith("event "), line
                    self.events.append(line[6:])
            except queue.Empty:
                pass
            return len(self.events) >= start + count

        harness.wait_for(arrived, timeout=20, what=f"{count} events after {cmd}")
        return self.events[start:start + count]

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=20)


def bus(d, *args):
    out = d.run(["dbus-send", "--session", "--print-reply", *args])
    assert out.returncode == 0, out.stderr
    return out.stdout


def host_pid(d):
    out = bus(d, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
              "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{NAME}")
    return int(out.split()[-1])


def test_control(d, method, arg=None):
    bus(d, f"--dest={NAME}", "/Test", f"org.lecternix.SlideHost.Test.{method}", *([arg] if arg else []))


def gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(")")[-1].split()[0] == "Z"  # ended, not yet reaped
    except FileNotFoundError:
        return True


def stop_host(pid):
    if not gone(pid):
        os.kill(pid, signal.SIGTERM)
    harness.wait_for(lambda: gone(pid), timeout=20, what=f"slidehost {pid} to end")


def screen_windows(d):
    """Top-level windows of class screenClass (the full-screen show)."""
    from Xlib import display as xdisplay
    dpy = xdisplay.Display(d.display)
    try:
        found = []

        def walk(w, depth):
            cls = w.get_wm_class()
            if cls and "screenClass" in cls:
                found.append(w.id)
            if depth < 2:
                for c in w.query_tree().children:
                    walk(c, depth + 1)

        walk(dpy.screen().root, 0)
        return found
    finally:
        dpy.close()


def test_attach_open_show_and_close():
    with harness.Desktop(monitors=1, wm=True) as d:
        probe = Probe(d)
        assert "not running" in probe.fails("active")
        instance = probe.ok("create")
        pid = host_pid(d)
        try:
            # started on its own: another session than the client's, so it outlives the client
            assert os.getsid(pid) != os.getsid(probe.p.pid)
            assert probe.ok("active") == instance
            probe.ok("subscribe")
            probe.ok(f"app call Presentations.Open {SAMPLE}")
            assert probe.ok("app get Presentations.Count") == "1"
            assert probe.ok("keep p app Presentations.Item 1").startswith("obj:/")
            assert probe.ok("p get Name") == "speaker-5-slides-builds.pptx"
            assert probe.ok("p get Slides.Count") == "5"
            assert probe.ok("p get SlideShowSettings.ShowType") == "1"
            assert probe.fails("p get SlideShowWindow")

            assert probe.events_after("p call SlideShowSettings.Run", 1) == ["SlideShowNextSlide"]
            harness.wait_for(lambda: screen_windows(d), what="a screenClass window")
            # slide 2 has two click builds: they come before the move to slide 3
            steps = [["SlideShowNextClick", "SlideShowNextSlide"],
                     ["SlideShowNextClick", "SlideShowNextBuild"],
                     ["SlideShowNextClick", "SlideShowNextBuild"],
                     ["SlideShowNextClick", "SlideShowNextSlide"]]
            for want in steps:
                assert probe.events_after("p call SlideShowWindow.View.Next", len(want)) == want
            assert probe.ok("p get SlideShowWindow.View.Slide.SlideNumber") == "3"

            probe.ok("p call SlideShowWindow.View.Exit")
            assert probe.fails("p get SlideShowWindow")
            harness.wait_for(lambda: not screen_windows(d), what="the show window to close")
            probe.ok("p call Close")
            assert probe.ok("app get Presentations.Count") == "0"
            assert probe.fails("p get Name")  # a stale reference
            probe.ok("unsubscribe")
            probe.close()

            # the program keeps running for the next client
            again = Probe(d)
            assert again.ok("active") == instance
            again.close()
        finally:
            stop_host(pid)


def test_failures_reach_the_client():
    with harness.Desktop(monitors=1, wm=False) as d:
        # a program that cannot be found or ends at once is a failure now, not after the deadline
        for program, why in [("/nonexistent/slidehost", "slidehost was not found"),
                             ("/bin/false", "the program ended at start")]:
            broken = Probe(d, LX_SLIDEHOST=program)
            assert why in broken.fails("create"), program
            broken.close()

        probe = Probe(d)
        # The test controls are served only when asked for on the command line.
        host = d.spawn([harness.LX_SLIDEHOST, "--test-controls"])
        harness.wait_for(lambda: host_pid(d) == host.pid, what="the host on the bus")
        first = probe.ok("active")
        pid = host.pid
        try:
            # A second start without files shows the running program and ends.
            second = d.run([harness.LX_SLIDEHOST])
            assert second.returncode == 0 and "runs already" in second.stdout, second
            assert host_pid(d) == pid

            test_control(d, "SetBusy", "boolean:true")
            assert probe.fails("app get Version") == BUSY
            test_control(d, "SetBusy", "boolean:false")
            test_control(d, "SetVersion", "string:15.0")
            assert probe.ok("app get Version") == "15.0"

            test_control(d, "SetDelay", "int32:1500")
            assert probe.fails("app get Version") == TIMED_OUT
            test_control(d, "SetDelay", "int32:0")
            harness.wait_for(lambda: probe.ask("app get Version") == (True, "15.0"), what="answers again")

            test_control(d, "Quit")
            harness.wait_for(lambda: gone(pid), what="the program to quit")
            assert probe.fails("app get Version") == GONE
            assert "not running" in probe.fails("active")
            assert probe.ok("create") != first  # a new program is another instance
            pid = host_pid(d)
            plain = d.run(["dbus-send", "--session", "--print-reply", f"--dest={NAME}", "/Test",
                           "org.lecternix.SlideHost.Test.SetBusy", "boolean:true"])
            assert plain.returncode != 0, "test controls served without being asked for"
            assert probe.ok("app get Version") == "16.0"
            probe.close()
        finally:
            stop_host(pid)


if __name__ == "__main__":
    harness.main([test_attach_open_show_and_close, test_failures_reach_the_client])
