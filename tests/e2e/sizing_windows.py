"""Makes top-level windows of given classes in a process of its own, prints their ids, then waits.
Arguments: CLASS:x,y,w,h for a shown window, CLASS:x,y,w,h:hidden for one never mapped."""
import sys

from Xlib import X, Xutil, display

dp = display.Display()
screen = dp.screen()
ids = []
for spec in sys.argv[1:]:
    parts = spec.split(":")
    cls, (x, y, w, h) = parts[0], map(int, parts[1].split(","))
    win = screen.root.create_window(x, y, w, h, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                    background_pixel=screen.white_pixel, event_mask=X.StructureNotifyMask)
    win.set_wm_class("sizing", cls)
    win.set_wm_name(f"{cls} window {len(ids) + 1}")
    # Placed where asked; no size hints that could override a requested size.
    win.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=x, y=y, width=w, height=h)
    if len(parts) < 3 or parts[2] != "hidden":
        win.map()
    ids.append(win.id)
dp.sync()
print(" ".join(str(i) for i in ids), flush=True)
while True:
    dp.next_event()
