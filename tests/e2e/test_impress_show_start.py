"""A full-screen Impress show started through the bridge the moment the deck has opened runs and takes
its steps. Started within about a second of the load, Impress leaves a show grey for good (its first
slide never starts); the bridge has the show start once the office is ready for it."""
import os

import harness
from office import Office
from test_impress_show_refs import BRIDGE, PLAIN
from test_slots import Probe


def test_a_show_run_as_the_deck_opens_takes_steps():
    if not os.path.exists(BRIDGE):
        print("SKIP: the Impress bridge is not built (no LibreOffice SDK)")
        return
    with harness.Desktop(monitors=1, wm=True) as d:
        office = Office(d, PLAIN)
        name = os.path.basename(PLAIN)
        d.env["LX_IMPRESS_BRIDGE"] = BRIDGE
        d.env["LX_IMPRESS_OFFICE_ARGS"] = office.arg
        probe = None
        try:
            probe = Probe(d, "impress")
            harness.wait_for(lambda: probe.ask("create").startswith("= "), timeout=60, what="the bridge")
            # As soon as the bridge lists the deck: Run, then Next at once.
            harness.wait_for(lambda: probe.ask("keep deck app Presentations " + name).startswith("= "),
                             timeout=300, what="the deck listed", interval=0.05)
            assert probe.ask("deck put SlideShowSettings.ShowType 1") == "= done"  # full screen
            assert not probe.ask("deck call SlideShowSettings.Run").startswith("! ")
            office.connect()
            harness.wait_for(lambda: office.show_index(name) == 0, timeout=60, what="the show on its first slide")
            assert probe.ask("deck call SlideShowWindow.View.Next") == "= (empty)"
            harness.wait_for(lambda: office.show_index(name) == 1, timeout=30, what="slide 2 by Next")
            assert probe.ask("deck call SlideShowWindow.View.Next") == "= (empty)"
            harness.wait_for(lambda: office.show_index(name) == 2, timeout=30, what="slide 3 by Next")
        finally:
            if probe:
                probe.close()
            office.kill()
            office.close()


if __name__ == "__main__":
    harness.main([test_a_show_run_as_the_deck_opens_takes_steps])
