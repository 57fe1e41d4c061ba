#!/usr/bin/python3
"""Start-up to window shown: the time from starting `lecternix` until its main window is mapped at full
size, with the presentation host already running. Prints the runs and their median; asserts nothing.

    LX_BUILD=build /usr/bin/python3 bench/startup.py [runs]"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
from Xlib import X, display as xdisplay, protocol  # noqa: E402

BUILD = os.path.abspath(harness.LX_BUILD)
TITLE = "Lecternix Control V3.1"


def shown(dpy, root, pid):
    atom = dpy.intern_atom
    prop = root.get_full_property(atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
    for wid in prop.value if prop else []:
        w = dpy.create_resource_object("window", wid)
        p = w.get_full_property(atom("_NET_WM_PID"), X.AnyPropertyType)
        name = w.get_full_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"))
        if not p or p.value[0] != pid or not name or name.value.decode() != TITLE:
            continue
        g = w.get_geometry()
        if (g.width, g.height) == (1168, 798) and w.get_attributes().map_state == X.IsViewable:
            return w
        # A start-up error box (no host reachable) would spoil the measurement.
        raise SystemExit("start-up showed a message box: is the host running?")
    return None


def close(dpy, w):
    ev = protocol.event.ClientMessage(window=w, client_type=dpy.intern_atom("WM_PROTOCOLS"),
                                      data=(32, [dpy.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    w.send_event(ev)
    dpy.flush()


def main(runs):
    with harness.Desktop(monitors=1, wm=True) as d:
        d.spawn([os.path.join(BUILD, "slidehost", "slidehost")])
        harness.wait_for(lambda: "true" in d.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:PowerPoint.Application"]).stdout,
            timeout=30, what="the host on the bus")
        dpy = xdisplay.Display(d.display)
        root = dpy.screen().root
        times = []
        for _ in range(runs):
            t0 = time.monotonic()
            prog = d.spawn([os.path.join(BUILD, "app", "lecternix")])
            win = harness.wait_for(lambda: shown(dpy, root, prog.pid), timeout=30, interval=0.002,
                                   what="the main window")
            times.append((time.monotonic() - t0) * 1000)
            close(dpy, win)
            prog.wait(timeout=20)
        dpy.close()
    print("start-up to window shown, ms:", " ".join(f"{t:.0f}" for t in times))
    print(f"median {statistics.median(times):.0f} ms, min {min(times):.0f} ms over {runs} runs")


if __name__ == "__main__":
    counts = [int(a) for a in sys.argv[1:] if a.isdigit()]
    main(counts[0] if counts else 10)
