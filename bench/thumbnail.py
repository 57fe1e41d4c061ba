"""Runs bench/thumbnail.cpp on a private X server with two 1920x1080 monitors side by side."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def main():
    exe = os.path.join(harness.LX_BUILD, "bench", "thumbnail")
    with harness.Desktop(monitors=2, wm=False) as d:
        r = subprocess.run([exe] + sys.argv[1:], env=d.env)
    sys.exit(r.returncode)


if __name__ == "__main__":
    main()
