"""Runs bench/screenshot.cpp on a private X server of 3840x1080 (two monitors side by side), with
scrot installed from Debian for the comparison."""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def main():
    if not shutil.which("scrot"):
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends", "scrot"], check=False)
    exe = os.path.join(harness.LX_BUILD, "bench", "screenshot")
    with harness.Desktop(monitors=2, wm=False) as d:
        r = subprocess.run([exe] + sys.argv[1:], env=d.env)
    sys.exit(r.returncode)


if __name__ == "__main__":
    main()
