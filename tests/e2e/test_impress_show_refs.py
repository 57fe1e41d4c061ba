"""References to an Impress presentation stay alive while its full-screen show runs and after it ends,
through the bridge against the real office (its own profile): the office lists a document once more
for the show's view, which once gave the document a new identity and made every reference to it fail
with "The object invoked has disconnected from its clients." The show is started and ended twice."""
import contextlib
import os
import shutil

import harness
from office import Office
from test_impress import BRIDGE, FIXTURES, PLAIN
from test_slots import Probe

DISCONNECTED = "! The object invoked has disconnected from its clients."


@contextlib.contextmanager
def bridge_desktop(*names):
    """A desktop whose office opens copies of the plain deck under `names`, and a probe for the bridge:
    (desktop, office, probe), or None (the test skips) where the bridge is not built."""
    if not os.path.exists(BRIDGE):
        print("SKIP: the Impress bridge is not built (no LibreOffice SDK)")
        yield None
        return
    with harness.Desktop(monitors=1, wm=True) as d:
        decks = [os.path.join(d.tmp.name, name) for name in names]
        for deck in decks:
            shutil.copy(os.path.join(FIXTURES, PLAIN), deck)
        office = Office(d, *decks)
        d.env["LX_IMPRESS_BRIDGE"] = BRIDGE
        d.env["LX_IMPRESS_OFFICE_ARGS"] = office.arg
        probe = None
        try:
            probe = Probe(d, "impress")
            yield d, office, probe
        finally:
            if probe:
                probe.close()
            office.kill()
            office.close()


def test_references_across_full_screen_shows():
    with bridge_desktop("talk.pptx", "other.pptx") as desk:
        if desk is None:
            return
        d, office, probe = desk
        office.connect()
        harness.wait_for(lambda: sorted(office.names()) == ["other.pptx", "talk.pptx"], timeout=120,
                         what="both decks open in Impress")
        harness.wait_for(lambda: probe.ask("create").startswith("= "), timeout=60, what="the bridge")
        harness.wait_for(lambda: probe.ask("app get Presentations.Count") == "= 2", timeout=120,
                         what="the bridge attached with both decks")
        probe.ask("keep talk app Presentations talk.pptx")
        probe.ask("keep other app Presentations other.pptx")
        assert probe.ask("talk put SlideShowSettings.ShowType 1") == "= done"  # full screen

        def steady():
            """Every kept reference answers and the list holds each deck once."""
            names = []
            for i in (1, 2):
                probe.ask("keep p%d app Presentations %d" % (i, i))
                names.append(probe.ask("p%d get Name" % i))
            names.sort()
            return (names == ["= other.pptx", "= talk.pptx"] and probe.ask("talk get Name") == "= talk.pptx"
                    and probe.ask("other get Slides.Count") == "= 3"
                    and probe.ask("app get Presentations.Count") == "= 2")

        for run in (1, 2):
            probe.ask("talk call SlideShowSettings.Run")
            harness.wait_for(lambda: office.show_index("talk.pptx") == 0, timeout=60,
                             what=f"show {run} on its first slide in the office")
            harness.wait_for(lambda: probe.ask("talk get SlideShowWindow.View.CurrentShowPosition") == "= 1",
                             timeout=30, what=f"show {run} seen through the bridge")
            # The show's own view is listed by the office a moment after it starts: ask for a while.
            for _ in range(20):
                assert steady(), "a reference failed while show %d ran" % run
            probe.ask("talk call SlideShowWindow.View.Exit")
            harness.wait_for(lambda: office.show_index("talk.pptx") is None, timeout=30,
                             what=f"show {run} ended")
            harness.wait_for(lambda: probe.ask("talk get SlideShowWindow.View.CurrentShowPosition")
                             .startswith("! "), timeout=30, what=f"show {run} gone for the bridge")
            for _ in range(5):
                assert steady(), "a reference failed after show %d ended" % run
        assert probe.ask("talk get Name") != DISCONNECTED


if __name__ == "__main__":
    harness.main([test_references_across_full_screen_shows])
