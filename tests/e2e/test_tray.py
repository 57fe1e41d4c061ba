"""The tray as StatusNotifierItem desktops drive it: a tray host on the session bus, the window sent to
the tray by its button, the item's title and tooltip read over the bus, and one activation (what a
click on such a tray sends) bringing the window back."""
import os
import queue
import subprocess
import threading

import harness

TRAY_HOST = os.path.join(harness.LX_BUILD, "tests", "tray_host")
ITEM = "org.kde.StatusNotifierItem"


class TrayHost:
    def __init__(self, d):
        self.p = d.spawn([TRAY_HOST], stdout=subprocess.PIPE, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=lambda: [self.lines.put(line.split()) for line in self.p.stdout],
                         daemon=True).start()
        assert self.next(20) == ["ready"]

    def next(self, timeout=30):
        return self.lines.get(timeout=timeout)


def item_property(d, service, path, name):
    r = d.run(["dbus-send", "--session", "--print-reply", f"--dest={service}", path,
               "org.freedesktop.DBus.Properties.Get", f"string:{ITEM}", f"string:{name}"])
    assert r.returncode == 0, r.stderr
    return r.stdout


def test_one_activation_restores_the_window():
    with harness.Desktop(monitors=1, wm=True) as d, harness.Screen(d) as scr:
        tray = TrayHost(d)  # before the program: it looks for a tray host at start
        host, prog = d.program()
        win = scr.main_window(prog)
        x, y, _, _ = scr.rect(win)
        harness.wait_for(lambda: scr.pixel(x + 500, y + 15) == 0x2B2B2B, what="the title strip drawn")
        d.run(["xdotool", "mousemove", str(x + 986 + 23), str(y + 15), "click", "1"], check=True)
        kind, service, path = tray.next()
        assert kind == "item", (kind, service)
        harness.wait_for(lambda: win.id not in [c.id for c in scr.clients()], what="the window in the tray")

        title = item_property(d, service, path, "Title")
        assert f'string "{harness.TITLE}"' in title, title
        # The window keeps its short class name, which desktop files match.
        assert win.get_wm_class() == ("lecternix", "lecternix"), win.get_wm_class()
        assert "slide shows" in item_property(d, service, path, "ToolTip")

        # A StatusNotifierItem tray sends one Activate for a click, never a double click.
        r = d.run(["dbus-send", "--session", "--print-reply", f"--dest={service}", path,
                   f"{ITEM}.Activate", "int32:10", "int32:10"])
        assert r.returncode == 0, r.stderr
        harness.wait_for(lambda: win.id in [c.id for c in scr.clients()], what="the window restored")
        assert tray.next() == ["gone", service], "the icon stayed after the restore"
        scr.close_window(win)
        assert prog.wait(timeout=20) == 0


if __name__ == "__main__":
    harness.main([test_one_activation_restores_the_window])
