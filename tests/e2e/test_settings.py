"""The settings file on a real desktop: the first start makes the folder but no file; a change shows
its section's marker, and a click on the marker writes every key to the file in one piece."""
import os

import clipboard
import harness

TITLE = "Lecternix Control V3.1"
# Client coordinates inside the main window (the settings band starts at y 600).
FILEDIR = (802 + 60, 680 + 10)
IMAGE4 = (678 + 9, 770 + 9)


def titled(d):
    """(id, width, height) of the visible windows that carry the application's title."""
    out = []
    for wid in d.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"]).stdout.split():
        geometry = d.run(["xdotool", "getwindowgeometry", wid]).stdout
        if "Geometry: " in geometry:
            w, h = geometry.split("Geometry: ")[1].split()[0].split("x")
            out.append((wid, int(w), int(h)))
    return out


def boxes(d):
    """Ids of the application's message boxes now open. The main window passes through other sizes
    while it is fitted to the screen (Return there would press the info panel's "OK" and write the
    file); a box is small."""
    return [wid for wid, w, _ in titled(d) if w < 800]


def main_window(d):
    """The main window's id once it is up; an error box of start-up (no presentation program to
    attach to) is answered meanwhile."""
    for wid, w, h in titled(d):
        if (w, h) == (1168, 798):
            return wid
    for wid in boxes(d):
        d.run(["xdotool", "windowactivate", "--sync", wid, "key", "Return"])
    return None


def answer_box(d):
    """Closes the first open box and returns its size ("WxH"); None when no box is open. (The text is
    checked by the window tests: a message box does not copy it to the clipboard here.)"""
    open_now = boxes(d)
    if not open_now:
        return None
    geometry = d.run(["xdotool", "getwindowgeometry", open_now[0]]).stdout.split("Geometry: ")[-1].strip()
    d.run(["xdotool", "windowactivate", "--sync", open_now[0], "key", "Return"])
    harness.wait_for(lambda: open_now[0] not in boxes(d), what="the box closed")
    return geometry


def start(d, told):
    """Starts Lecternix and returns its main window; the boxes shown on the way go to `told`."""
    d.spawn([os.path.join(harness.LX_BIN, "lecternix")])

    def up():
        box = answer_box(d)
        if box is not None:
            told.append(box)
        return next((wid for wid, w, h in titled(d) if (w, h) == (1168, 798)), None)

    return harness.wait_for(up, timeout=30, what="main window")


def test_something_other_than_a_file_in_its_place_is_reported_and_left_alone():
    with harness.Desktop(monitors=1, wm=True) as d:
        folder = os.path.join(d.tmp.name, "Documents", "Lecternix")
        os.makedirs(folder)
        ini = os.path.join(folder, "Lecternix.ini")
        os.mkfifo(ini)
        told = []
        # Before the fix the start blocked on the FIFO for ever: no box, no window.
        start(d, told)
        assert len(told) == 1, told
        assert os.path.exists(ini) and not os.path.isfile(ini)


def test_folder_with_a_line_break_is_refused_and_the_file_stays():
    with harness.Desktop(monitors=1, wm=True) as d:
        folder = os.path.join(d.tmp.name, "Documents", "Lecternix")
        os.makedirs(folder)
        ini = os.path.join(folder, "Lecternix.ini")
        before = f"[PowerPoint]\nFiledir={d.tmp.name}/keep\n".encode()
        with open(ini, "wb") as f:
            f.write(before)
        win = start(d, [])
        with clipboard.offered(d.display, f"{d.tmp.name}/two\nlines"):
            d.run(["xdotool", "windowactivate", "--sync", win])
            d.run(["xdotool", "mousemove", "--window", win, str(FILEDIR[0]), str(FILEDIR[1]), "click", "1"])
            d.run(["xdotool", "key", "--window", win, "ctrl+a", "ctrl+v"])
            harness.wait_for(lambda: answer_box(d), timeout=20, what="the refusal")
        # Nothing changed, so the marker stays hidden and a click on its place saves nothing.
        d.run(["xdotool", "mousemove", "--window", win, str(IMAGE4[0]), str(IMAGE4[1]), "click", "1"])
        with open(ini, "rb") as f:
            assert f.read() == before
        assert sorted(os.listdir(folder)) == ["Lecternix.ini"], os.listdir(folder)


def test_first_start_and_save_through_the_marker():
    with harness.Desktop(monitors=1, wm=True) as d:
        docs = os.path.join(d.tmp.name, "Documents")
        os.makedirs(docs)
        folder = os.path.join(docs, "Lecternix")
        ini = os.path.join(folder, "Lecternix.ini")
        d.spawn([os.path.join(harness.LX_BIN, "lecternix")])
        win = harness.wait_for(lambda: main_window(d), timeout=30, what="main window")
        harness.wait_for(lambda: os.path.isdir(folder), what="settings folder")
        assert not os.path.exists(ini), "the first start must not write the file"

        shots = os.path.join(d.tmp.name, "Shots here")
        d.run(["xdotool", "windowactivate", "--sync", win])
        d.run(["xdotool", "mousemove", "--window", win, str(FILEDIR[0]), str(FILEDIR[1]), "click", "1"])
        d.run(["xdotool", "key", "--window", win, "ctrl+a", "BackSpace"])
        d.run(["xdotool", "type", "--delay", "5", shots])
        d.run(["xdotool", "mousemove", "--window", win, str(IMAGE4[0]), str(IMAGE4[1]), "click", "1"])

        def saved():
            with open(ini, "rb") as f:
                data = f.read()
            return data if data.endswith(f"Filedir={shots}\n".encode()) else None

        data = harness.wait_for(saved, timeout=30, what="the file written by the marker's click")
        keys = [line.split(b"=")[0].decode() for line in data.splitlines()[1:]]
        expected = ["InitialInfo"]
        for i in range(1, 8):
            expected += [f"key{i}", f"Modifiers{i}"]
        expected += ["width", "height", "TrackBar1.Position", "EnableResizingAtStart", "Filedir"]
        assert data.startswith(b"[PowerPoint]\n"), data
        assert keys == expected, keys
        assert sorted(os.listdir(folder)) == ["Lecternix.ini"], os.listdir(folder)


if __name__ == "__main__":
    harness.main([test_first_start_and_save_through_the_marker,
                  test_something_other_than_a_file_in_its_place_is_reported_and_left_alone,
                  test_folder_with_a_line_break_is_refused_and_the_file_stays])
