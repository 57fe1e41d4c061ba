"""The window stays alive whatever the presentation program does. The real program runs against a
slidehost that answers every call after 3 s, then after 0.9 s, then one stopped with SIGSTOP, then one
killed; all the while the window's answers to the window manager's pings (_NET_WM_PING) are timed.
Past the first seconds each answer comes within 1.5 s, the band says that the program does not
respond, and after SIGCONT the band shows the program attached again within 2 s.
The measured figures are printed."""
import os
import select
import signal
import threading
import time

import harness
from test_automation import gone, host_pid, test_control
from test_slots import Window, write_settings
from Xlib import X, display as xdisplay, protocol

LIMIT = 1.5     # the longest a ping may wait for its answer
RESUME = 2.0    # from SIGCONT to the band showing the program attached
SETTLE = 5.0    # the first seconds after a change, not measured
MEASURE = 10.0  # how long each case is measured
LABEL1 = (6, 114, 86, 56)  # client rectangle of the status label
PPTIMAGE = (19, 45, 66, 66)
BAND = 0x282828
RED, LIGHT = 0xFF0000, 0xFCFCFC


class Pinger:
    """Pings the window every 50 ms from a connection of its own, one ping at a time, and records
    (time sent, seconds until answered)."""

    def __init__(self, d, wid):
        self.dpy = xdisplay.Display(d.display)
        self.root = self.dpy.screen().root
        # Answers go to the root with StructureNotify (Qt) or SubstructureNotify (the EWMH text) in the mask.
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.win = self.dpy.create_resource_object("window", wid)
        self.protocols = self.dpy.intern_atom("WM_PROTOCOLS")
        self.ping = self.dpy.intern_atom("_NET_WM_PING")
        self.samples = []
        self.lock = threading.Lock()
        self.stopping = False
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def _answer(self, stamp, deadline):
        while time.monotonic() < deadline:
            while self.dpy.pending_events():
                e = self.dpy.next_event()
                # A sent event keeps the "sent" bit in its type.
                if e.type & 0x7F == X.ClientMessage and e.data[1][0] == self.ping and e.data[1][1] == stamp:
                    return True
            select.select([self.dpy], [], [], 0.005)
        return False

    def _run(self):
        stamp = 1
        while not self.stopping:
            stamp += 1
            ev = protocol.event.ClientMessage(window=self.win, client_type=self.protocols,
                                              data=(32, [self.ping, stamp, self.win.id, 0, 0]))
            sent = time.monotonic()
            self.win.send_event(ev, event_mask=0)
            self.dpy.flush()
            answered = self._answer(stamp, sent + 30)
            with self.lock:
                self.samples.append((sent, time.monotonic() - sent if answered else None))
            time.sleep(0.05)

    def worst(self, since):
        """The longest answer time of the pings sent after `since`, and their number; a ping still
        out counts with the time it has waited so far."""
        with self.lock:
            times = [rtt for sent, rtt in self.samples if sent >= since]
            last = self.samples[-1][0] if self.samples else since
        assert times and all(t is not None for t in times), "a ping went unanswered"
        waiting = time.monotonic() - last
        return max(times + [waiting if waiting > 0.2 else 0.0]), len(times)

    def close(self):
        self.stopping = True
        self.thread.join()
        self.dpy.close()


def status(w):
    """'attached', 'not responding' or 'waiting', from the band's pixels."""
    w.raise_()
    x, y, width, height = LABEL1
    if w.has_colour(x, y, width, height, LIGHT):
        return "attached"
    if w.has_colour(x, y, width, height, RED):
        return "not responding" if w.drawn(*PPTIMAGE, BAND) else "waiting"
    return None


def measure(pinger, what, figures):
    time.sleep(SETTLE)
    start = time.monotonic()
    time.sleep(MEASURE)
    worst, n = pinger.worst(start)
    figures.append(f"{what}: {n} pings, longest answer {worst:.3f} s")
    assert worst < LIMIT, figures[-1]


def kill_host(d):
    try:
        pid = host_pid(d)
    except Exception:
        return
    os.kill(pid, signal.SIGCONT)
    os.kill(pid, signal.SIGTERM)
    harness.wait_for(lambda: gone(pid), what="the host to end")


def test_window_answers_whatever_the_host_does():
    figures = []
    with harness.Desktop(monitors=1, wm=True) as d:
        write_settings(d)
        host = d.spawn([harness.LX_SLIDEHOST, "--test-controls", "--delay-ms", "3000"])
        harness.wait_for(lambda: host_pid(d) == host.pid, timeout=30, what="the host on the bus")
        prog = d.spawn([os.path.join(harness.LX_BIN, "lecternix")])
        w = Window(d, prog)
        pinger = None
        try:
            harness.wait_for(w.find, timeout=60, what="the main window")
            pinger = Pinger(d, w.win.id)

            measure(pinger, "host answering after 3 s", figures)
            assert status(w) == "not responding"

            test_control(d, "SetDelay", "int32:900")
            measure(pinger, "host answering after 0.9 s", figures)

            test_control(d, "SetDelay", "int32:0")
            harness.wait_for(lambda: status(w) == "attached", timeout=30, what="attached again")
            os.kill(host.pid, signal.SIGSTOP)
            measure(pinger, "host stopped (SIGSTOP)", figures)
            assert status(w) == "not responding"
            os.kill(host.pid, signal.SIGCONT)
            resumed = time.monotonic()
            harness.wait_for(lambda: status(w) == "attached", timeout=30, interval=0.05, what="attached after SIGCONT")
            took = time.monotonic() - resumed
            figures.append(f"attached again {took:.3f} s after SIGCONT")
            assert took < RESUME, figures[-1]

            # Killed: the program starts a new host without holding the window meanwhile.
            os.kill(host.pid, signal.SIGKILL)
            measure(pinger, "host killed and started again", figures)
            harness.wait_for(lambda: host_pid(d) != host.pid, timeout=30, what="a new host")
            harness.wait_for(lambda: status(w) == "attached", timeout=30, what="attached to the new host")
        finally:
            print("\n".join(figures), flush=True)
            if pinger:
                pinger.close()
            w.close()
            if prog.poll() is None:
                d.stop(prog)
            kill_host(d)  # the restarted host lives in a session of its own


if __name__ == "__main__":
    harness.main([test_window_answers_whatever_the_host_does])
