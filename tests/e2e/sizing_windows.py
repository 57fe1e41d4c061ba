"""Makes top-level windows of given classes in a process of its own, prints their ids, then waits.
Arguments: CLASS:x,y,w,h[:flags]; flags "hidden" (never mapped), "plain" (a WM_NAME title only),
"oneclass" (WM_CLASS holds CLASS alone, without NUL) and "noclass" (an empty WM_CLASS);
"maximised" and "fullscreen" (mapped in that state, as the window manager is asked to).
Titles: "CLASS window N" in WM_NAME and "CLASS – window N" in _NET_WM_NAME."""
import sys

from Xlib import X, Xatom, Xutil, display

dp = display.Display()
screen = dp.screen()
ids = []
for spec in sys.argv[1:]:
    parts = spec.split(":")
    cls, (x, y, w, h) = parts[0], map(int, parts[1].split(","))
    flags = parts[2].split(",") if len(parts) > 2 else []
    win = screen.root.create_window(x, y, w, h, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                    background_pixel=screen.white_pixel, event_mask=X.StructureNotifyMask)
    if "oneclass" in flags or "noclass" in flags:
        value = b"" if "noclass" in flags else cls.encode()
        win.change_property(Xatom.WM_CLASS, Xatom.STRING, 8, value)
    else:
        win.set_wm_class("sizing", cls)
    win.set_wm_name(f"{cls} window {len(ids) + 1}")
    if "plain" not in flags:
        win.change_property(dp.intern_atom("_NET_WM_NAME"), dp.intern_atom("UTF8_STRING"), 8,
                            f"{cls} \u2013 window {len(ids) + 1}".encode())
    # Placed where asked; no size hints that could override a requested size.
    win.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=x, y=y, width=w, height=h)
    states = {"maximised": ["_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"],
              "fullscreen": ["_NET_WM_STATE_FULLSCREEN"]}
    wanted = [dp.intern_atom(a) for f in flags for a in states.get(f, [])]
    if wanted:  # before mapping a window states its wishes on itself
        win.change_property(dp.intern_atom("_NET_WM_STATE"), Xatom.ATOM, 32, wanted)
    if "hidden" not in flags:
        win.map()
    ids.append(win.id)
dp.sync()
print(" ".join(str(i) for i in ids), flush=True)
while True:
    dp.next_event()
