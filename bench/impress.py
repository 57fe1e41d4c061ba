"""LibreOffice Impress through its bridge, on a private session bus and X server with an office of its
own profile, started as a presenter starts it: the time from starting the bridge until it answers for
the running office (goal <= 1.5 s), then bench/slot_monitor_tick.cpp against Impress (one call through
to Impress, a monitor tick with 2 bound slots and 5 presentations). Skipped without the bridge."""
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
DECK = os.path.join(harness.LX_SOURCE, "tests", "fixtures", "lo74-plain-3-slides.pptx")


def answers(env):
    r = subprocess.run(["gdbus", "call", "--session", "--dest", "org.lecternix.ImpressBridge", "--object-path",
                        "/Application", "--method", "org.lecternix.Automation.Invoke", "/Application", "Version",
                        "0", "@av []"], env=env, capture_output=True, text=True)
    return r.returncode == 0 and "LibreOffice" in r.stdout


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
            office.connect()
            times = []
            for _ in range(5):
                t = time.monotonic()
                b = subprocess.Popen([BRIDGE], env=env, stderr=subprocess.DEVNULL)
                harness.wait_for(lambda: answers(env), timeout=60, interval=0.005, what="the bridge")
                times.append(time.monotonic() - t)
                b.send_signal(signal.SIGTERM)
                b.wait(timeout=20)
            print("attach to a running Impress (bridge start to first answer)  median %6.0f ms   max %6.0f ms"
                  "   (goal <= 1500 ms)" % (statistics.median(times) * 1000, max(times) * 1000))
            r = subprocess.run([os.path.join(harness.LX_BUILD, "bench", "slot_monitor_tick")] + sys.argv[1:], env=env)
            return r.returncode
        finally:
            office.kill()
            office.close()


if __name__ == "__main__":
    sys.exit(main())
