"""The real program on a virtual desktop with a real presentation host: the main window opens at its
fixed size, centred, shows its layout (saved as a picture under the build tree); closing it ends the
program while the host keeps running; with no host running the program starts one."""
import os
import signal
import struct
import zlib

import harness
from Xlib import X

ARTIFACTS = os.path.join(harness.LX_BUILD, "artifacts")


def grab(scr, x, y, w, h, path):
    """Writes a rectangle of the screen as a PNG."""
    raw = scr.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
    rows = []
    for r in range(h):
        line = raw[r * w * 4:(r + 1) * w * 4]
        rgb = bytearray(w * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(b"\0" + bytes(rgb))

    def chunk(t, b):
        return struct.pack(">I", len(b)) + t + b + struct.pack(">I", zlib.crc32(t + b) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    with open(f"/proc/{pid}/stat") as f:
        return f.read().split(")")[-1].split()[0] != "Z"


def test_window_layout_and_close():
    os.makedirs(ARTIFACTS, exist_ok=True)
    with harness.Desktop(monitors=1, wm=True) as d, harness.Screen(d) as scr:
        samples = os.path.join(harness.LX_SOURCE, "samples")
        host, prog = d.program([os.path.join(samples, f) for f in ("speaker-3-slides.pptx", "window-2-slides.pptx")])
        win = scr.main_window(prog)
        x, y, w, h = scr.rect(win)
        assert (w, h) == (1168, 798), (w, h)
        hints = win.get_wm_normal_hints()
        assert (hints.min_width, hints.min_height, hints.max_width, hints.max_height) == (1168, 798, 1168, 798)
        # Centred on the screen: the client's centre lies within the window manager's frame of it.
        assert abs(x + w / 2 - d.width / 2) <= 8 and abs(y + h / 2 - d.height / 2) <= 20, (x, y)

        # The frame: openbox draws its title bar above the client.
        top = 20
        harness.wait_for(lambda: scr.pixel(x + 500, y + 15) == 0x2B2B2B, what="the title strip drawn")
        # The watcher has shown the open presentations: the open-files picture is on.
        harness.wait_for(lambda: scr.pixel(x + 148, y + 85) != 0x282828, what="the open presentations shown")
        d.screenshot(os.path.join(ARTIFACTS, "desktop.png"))
        grab(scr, x - 1, y - top, w + 2, h + top + 5, os.path.join(ARTIFACTS, "main-window.png"))

        scr.close_window(win)
        assert prog.wait(timeout=20) == 0
        assert host.poll() is None, "the host ended with the program"
        assert d.bus_name_owner() == host.pid


def test_tray_button_without_notification_area():
    # This desktop has no notification area: the tray button minimises to the taskbar instead.
    with harness.Desktop(monitors=1, wm=True) as d, harness.Screen(d) as scr:
        host, prog = d.program()
        win = scr.main_window(prog)
        x, y, _, _ = scr.rect(win)
        harness.wait_for(lambda: scr.pixel(x + 500, y + 15) == 0x2B2B2B, what="the title strip drawn")
        d.run(["xdotool", "mousemove", str(x + 986 + 23), str(y + 15), "click", "1"], check=True)
        harness.wait_for(lambda: "_NET_WM_STATE_HIDDEN" in scr.states(win), what="the window minimised")
        assert win.id in [c.id for c in scr.clients()], "the window left the taskbar"

        d.run(["xdotool", "windowactivate", str(win.id)], check=True)
        harness.wait_for(lambda: "_NET_WM_STATE_HIDDEN" not in scr.states(win), what="the window restored")
        scr.close_window(win)
        assert prog.wait(timeout=20) == 0


def test_starts_host_when_none_runs():
    with harness.Desktop(monitors=1, wm=True) as d, harness.Screen(d) as scr:
        prog = d.spawn([harness.LECTERNIX])
        pid = None
        try:
            win = scr.main_window(prog)
            pid = d.bus_name_owner()
            assert pid, "no host was started"
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                assert os.path.basename(f.read().split(b"\0")[0]) == b"slidehost"
            scr.close_window(win)
            assert prog.wait(timeout=20) == 0
            assert alive(pid), "the host ended with the program"
        finally:
            # The host outlives the program by design; this test ends it.
            if pid and alive(pid):
                os.kill(pid, signal.SIGTERM)
                harness.wait_for(lambda: not alive(pid), timeout=10, what="the host ended")


if __name__ == "__main__":
    harness.main([test_window_layout_and_close, test_tray_button_without_notification_area,
                  test_starts_host_when_none_runs])
