"""The X clipboard for end-to-end tests, through python3-xlib: read what a program copied, or offer
a text for a program to paste."""
import contextlib
import threading
import time

from Xlib import X, Xatom, display as xdisplay


def read(display_name, timeout=5.0):
    """The clipboard's text, or None when nobody offers one in time."""
    d = xdisplay.Display(display_name)
    try:
        w = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        clipboard, utf8, prop = (d.intern_atom(n) for n in ("CLIPBOARD", "UTF8_STRING", "LX_CLIP"))
        w.convert_selection(clipboard, utf8, prop, X.CurrentTime)
        d.flush()
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if d.pending_events():
                e = d.next_event()
                if e.type == X.SelectionNotify:
                    if e.property == X.NONE:
                        return None
                    return w.get_full_property(prop, X.AnyPropertyType).value.decode("utf-8", "replace")
            else:
                time.sleep(0.02)
        return None
    finally:
        d.close()


@contextlib.contextmanager
def offered(display_name, text):
    """Owns the clipboard with `text` while the block runs, answering paste requests."""
    d = xdisplay.Display(display_name)
    w = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard, utf8, targets = (d.intern_atom(n) for n in ("CLIPBOARD", "UTF8_STRING", "TARGETS"))
    w.set_selection_owner(clipboard, X.CurrentTime)
    d.flush()
    data = text.encode()
    stop = threading.Event()

    def serve():
        from Xlib.protocol import event
        while not stop.is_set():
            if not d.pending_events():
                time.sleep(0.01)
                continue
            e = d.next_event()
            if e.type != X.SelectionRequest:
                continue
            prop = e.property or e.target
            if e.target == targets:
                e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, utf8, Xatom.STRING])
            elif e.target in (utf8, Xatom.STRING):
                e.requestor.change_property(prop, e.target, 8, data)
            else:
                prop = X.NONE
            e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                         target=e.target, property=prop))
            d.flush()

    t = threading.Thread(target=serve, daemon=True)
    t.start()
    try:
        yield
    finally:
        stop.set()
        t.join()
        d.close()
