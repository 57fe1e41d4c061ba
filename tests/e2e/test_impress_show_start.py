"""A full-screen Impress show started through the bridge the moment the deck has opened runs and takes
its steps. Started within about a second of the load, Impress leaves a show grey for good (its first
slide never starts); the bridge has the show start once the office is ready for it."""
import harness
from test_impress_show_refs import bridge_desktop


def test_a_show_run_as_the_deck_opens_takes_steps():
    with bridge_desktop("deck.pptx") as desk:
        if desk is None:
            return
        _, office, probe = desk
        office.connect()  # the office answers about when it has loaded the deck
        harness.wait_for(lambda: probe.ask("create").startswith("= "), timeout=60, what="the bridge")
        # As soon as the bridge lists the deck: Run, then Next at once.
        harness.wait_for(lambda: probe.ask("keep deck app Presentations deck.pptx").startswith("= "),
                         timeout=120, what="the deck listed", interval=0.05)
        assert probe.ask("deck put SlideShowSettings.ShowType 1") == "= done"  # full screen
        assert not probe.ask("deck call SlideShowSettings.Run").startswith("! ")
        harness.wait_for(lambda: office.show_index("deck.pptx") == 0, timeout=60, what="the show on its first slide")
        for index in (1, 2):
            assert probe.ask("deck call SlideShowWindow.View.Next") == "= (empty)"
            harness.wait_for(lambda: office.show_index("deck.pptx") == index, timeout=30,
                             what=f"slide {index + 1} by Next")


if __name__ == "__main__":
    harness.main([test_a_show_run_as_the_deck_opens_takes_steps])
