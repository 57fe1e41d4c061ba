"""The desktop harness itself: a display, two monitors, a window manager and a bus come up and go."""
import harness


def test_two_monitors_and_wm():
    with harness.Desktop(monitors=2) as d:
        out = d.run(["xrandr", "--listactivemonitors"]).stdout
        assert "Monitors: 2" in out, out
        assert d.env["DBUS_SESSION_BUS_ADDRESS"]


if __name__ == "__main__":
    harness.main([test_two_monitors_and_wm])
