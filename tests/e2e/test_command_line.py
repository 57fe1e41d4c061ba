"""Both programs' command lines without any display: help and version answer, unknown options and
numbers that do not parse are refused with the usage and exit status 2, and a start with no display
says so instead of aborting."""
import os
import subprocess

import harness

LECTERNIX = os.path.join(harness.LX_BIN, "lecternix")


def run(args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_SESSION_TYPE"] = "tty"
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=30)


def test_help_version_and_refusals_without_a_display():
    for prog in (LECTERNIX, harness.LX_SLIDEHOST):
        name = os.path.basename(prog)
        r = run([prog, "--help"])
        assert r.returncode == 0 and r.stdout.startswith(f"Usage: {name}"), (name, r)
        r = run([prog, "--version"])
        assert r.returncode == 0 and r.stdout == f"{name} 3.1\n", (name, r)

    cases = [
        (LECTERNIX, ["--bogus"], "unknown option --bogus"),
        (LECTERNIX, ["--presentation-program", "powerpoint"], "unknown presentation program"),
        (LECTERNIX, ["talk.pptx"], "unexpected argument"),
        (harness.LX_SLIDEHOST, ["--bogus"], "Unknown option"),
        (harness.LX_SLIDEHOST, ["--delay-ms", "abc"], "--delay-ms needs a whole number"),
        (harness.LX_SLIDEHOST, ["--delay-ms=-5"], "--delay-ms needs a whole number"),
        (harness.LX_SLIDEHOST, ["--show-monitor", "0"], "--show-monitor needs a monitor number"),
    ]
    for prog, args, why in cases:
        r = run([prog, *args])
        assert r.returncode == 2, (args, r)
        assert why in r.stderr and "Usage:" in r.stderr, (args, r.stderr)
        assert r.stdout == "", (args, r.stdout)


def test_start_without_a_display_says_so():
    for prog in (LECTERNIX, harness.LX_SLIDEHOST):
        r = run([prog])
        assert r.returncode == 1 and "No display" in r.stderr, (prog, r)


if __name__ == "__main__":
    harness.main([test_help_version_and_refusals_without_a_display, test_start_without_a_display_says_so])
