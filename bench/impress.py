"""LibreOffice Impress through its bridge, on a private session bus and X server with an office of its
own profile, started as a presenter starts it (`soffice --impress deck.pptx`, no pipe).

(a) Attach: the time from starting `lecternix-impress-bridge` until it answers Application.Version for
    the running office (goal <= 1.5 s), over LX_BENCH_STARTS starts (10 unless told). The first start
    hands the office its pipe (through the office's starter, `oosplash --accept=...`); later ones find it
    listening. Asked over one bus connection in process, every 5 ms.
(b) bench/slot_monitor_tick.cpp against Impress with 5 presentations open in the office: one automation
    call through to Impress (Slides.Count: the bus or peer socket to the bridge, one UNO call to the
    office; goal median <= 0.3 ms), and a slot-monitor tick with 2 bound slots, a full-screen show
    running for the first (goal <= 5 ms).
Prints the load average beside the figures: the machine is shared and the office is slow on it.

Measured here (2 cores, shared; LibreOffice 7.4), load average about 4.5:
  attach, 12 starts: median 79 ms, max 187 ms (the first); before: one start in five 1.7-2.5 s.
  The first start right after the office's document window appeared, 15 offices at load 4.4-8.6
  (one while the project compiled): 0.18-1.36 s, median 0.81 s; the office takes the pipe 0.4-0.75 s
  after the bridge starts (it is still busy then), the bridge answers some 40 ms after that. Later
  starts in those runs: 0.1-0.47 s.
  call through to Impress: median 0.21 ms, p90 0.27 ms (before: 0.63 ms, then not measured).
  tick, 2 bound slots, 5 presentations, a full-screen show running: median 1.9 ms, p90 2.2 ms.
Skipped without the bridge."""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
from office import Office  # noqa: E402

BRIDGE = os.path.join(harness.LX_BUILD, "impresshost", "lecternix-impress-bridge")
STARTS = int(os.environ.get("LX_BENCH_STARTS", "10"))
DECK = os.path.join(harness.LX_SOURCE, "tests", "fixtures", "lo74-plain-3-slides.pptx")


class Probe:
    """Asks the bridge for its version over one bus connection of its own, in process: a polling
    client started as a program (gdbus) every few milliseconds took CPU from the start it measured."""

    def __init__(self, env):
        from gi.repository import Gio
        self.gio = Gio
        self.bus = Gio.DBusConnection.new_for_address_sync(
            env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)

    def answers(self):
        from gi.repository import GLib
        try:
            r = self.bus.call_sync("org.lecternix.ImpressBridge", "/Application", "org.lecternix.Automation",
                                   "Invoke", GLib.Variant("(ssiav)", ("/Application", "Version", 0, [])), None,
                                   self.gio.DBusCallFlags.NO_AUTO_START, 5000, None)
        except GLib.Error:
            return False
        return "LibreOffice" in str(r.unpack())


def main():
    if not os.path.exists(BRIDGE):
        print("skipped: the Impress bridge is not built")
        return 0
    with harness.Desktop(monitors=1, wm=True) as d:
        deck = os.path.join(d.tmp.name, "deck.pptx")
        shutil.copy(DECK, deck)
        office = Office(d, deck, accept=False)
        env = dict(d.env, LX_IMPRESS_BRIDGE=BRIDGE, LX_IMPRESS_OFFICE_ARGS=office.arg, LX_SOURCE=harness.LX_SOURCE,
                   LX_PRESENTATION_PROGRAM="impress")
        try:
            # As a presenter starts it: the office up with its document in view, no pipe yet; the first
            # bridge start hands the office its pipe, later ones find it listening.
            harness.wait_for(lambda: subprocess.run(["xdotool", "search", "--name", "^deck.pptx - "], env=env,
                                                    capture_output=True).returncode == 0,
                             300, "the document window", interval=0.2)
            probe = Probe(env)
            times = []
            for _ in range(STARTS):
                t = time.monotonic()
                b = subprocess.Popen([BRIDGE], env=env, stderr=subprocess.DEVNULL)
                harness.wait_for(probe.answers, timeout=60, interval=0.005, what="the bridge")
                times.append(time.monotonic() - t)
                print("  start %2d: %6.0f ms" % (len(times), times[-1] * 1000), flush=True)
                b.send_signal(signal.SIGTERM)
                b.wait(timeout=20)
            print("attach to a running Impress (bridge start to first answer), %d starts: median %4.0f ms   max %4.0f ms"
                  "   (goal <= 1500 ms)" % (len(times), statistics.median(times) * 1000, max(times) * 1000))
            if len(times) > 1:
                print("  the first (hands the office its pipe) %4.0f ms; the others median %4.0f ms, max %4.0f ms"
                      % (times[0] * 1000, statistics.median(times[1:]) * 1000, max(times[1:]) * 1000))
            print("  load average %.2f %.2f %.2f" % os.getloadavg(), flush=True)
            # Five presentations open in the office itself, then the tick against them through the bridge.
            office.connect()
            for i in range(2, 6):
                path = os.path.join(d.tmp.name, "deck-%02d.pptx" % i)
                shutil.copy(DECK, path)
                office.open(path)
            harness.wait_for(lambda: len(office.documents()) >= 5, 120, "five presentations open")
            r = subprocess.run([os.path.join(harness.LX_BUILD, "bench", "slot_monitor_tick")] + sys.argv[1:], env=env)
            print("  load average %.2f %.2f %.2f" % os.getloadavg(), flush=True)
            return r.returncode
        finally:
            office.kill()
            office.close()


if __name__ == "__main__":
    sys.exit(main())
