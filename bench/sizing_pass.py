"""Runs bench/sizing_pass.cpp on a private X server with openbox: one right-size-now pass over 20 frame
windows already at size. Prints the times; asserts nothing."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def main():
    exe = os.path.join(harness.LX_BUILD, "bench", "sizing_pass")
    with harness.Desktop(wm=True) as d:
        r = subprocess.run([exe] + sys.argv[1:], env=d.env)
    sys.exit(r.returncode)


if __name__ == "__main__":
    main()
