"""Runs bench/slot_monitor_tick.cpp on a private session bus and X server; the benchmark starts
slidehost from the build tree and stops it again."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def main():
    exe = os.path.join(harness.LX_BUILD, "bench", "slot_monitor_tick")
    with harness.Desktop(monitors=1, wm=False) as d:
        env = dict(d.env, LX_SLIDEHOST=os.path.join(harness.LX_BUILD, "slidehost", "slidehost"),
                   LX_SOURCE=harness.LX_SOURCE)
        r = subprocess.run([exe] + sys.argv[1:], env=env)
    sys.exit(r.returncode)


if __name__ == "__main__":
    main()
