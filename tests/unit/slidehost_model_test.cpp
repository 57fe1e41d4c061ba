/*
 * Drives the in-memory slide host the way an automation client would: an Application model reached
 * through Dispatch member paths. Host pairs a fresh Application with a Dispatch rooted at
 * "/Application". Tests add presentations directly on the model, then get, put and call dotted
 * paths, with indexes, through Dispatch. Failures surface as AutomationError, whose text failureOf
 * extracts. Events reach AutomationEvents sinks registered with subscribe. The last test reaches
 * the same model through fake::FakeAutomation's active and created objects.
 */
#include "failure_text.h"
#include "platform/fake/fakes.h"
#include "slidehost/model/application.h"
#include "slidehost/model/inprocess.h"

#include <gtest/gtest.h>

using namespace lx;
using lx::slidehost::Application;

namespace {

// Each Host owns its own Application, so tests share no model state.
struct Host {
    std::shared_ptr<Application> app = std::make_shared<Application>();
    Dispatch root{app, QStringLiteral("/Application")};
};

// Records events in arrival order: S slide, B build, C click.
struct Recorder : AutomationEvents {
    // Compared as a whole string, so "CB" means a click followed by a build, in that order.
    QString seen;
    void SlideShowNextSlide() override { seen += u'S'; }
    void SlideShowNextBuild() override { seen += u'B'; }
    void SlideShowNextClick() override { seen += u'C'; }
};

using lx::test::failureOf;

} // namespace

// Indexes start at 1, and Item accepts a name in any case as well as a number. Text holding a
// number, "2", indexes like 2. Visible reads -1 for true. ActivePresentation is the presentation
// added last, and FullName falls back to the name when there is no file.
TEST(SlidehostModel, MemberTable) {
    Host h;
    h.app->addPresentation("alpha.pptx", 3, 1);
    h.app->addPresentation("beta.ppsx", 5, 4, 1);
    const Dispatch& r = h.root;
    struct Case {
        const char* what;
        std::function<Variant()> get;
        Variant want;
    };
    const std::vector<Case> cases = {
        {"Version", [&] { return r.get("Version"); }, "16.0"},
        {"Visible after an open", [&] { return r.get("Visible"); }, -1},
        {"Presentations.Count", [&] { return r.get("Presentations.Count"); }, 2},
        {"Presentations(i)", [&] { return r.object("Presentations", {2}).get("Name"); }, "beta.ppsx"},
        {"Presentations.Item get",
         [&] { return r.object("Presentations").get("Item", {1}).toObject().get("Name"); }, "alpha.pptx"},
        {"Presentations.Item call",
         [&] { return r.object("Presentations").call("Item", {2}).toObject().get("Name"); }, "beta.ppsx"},
        {"Item by name",
         [&] { return r.object("Presentations").call("Item", {"BETA.ppsx"}).toObject().get("Slides.Count"); },
         5},
        {"ActivePresentation is the last opened", [&] { return r.get("ActivePresentation.Name"); },
         "beta.ppsx"},
        {"FullName without a file", [&] { return r.object("Presentations", {1}).get("FullName"); },
         "alpha.pptx"},
        {"Slides.Count", [&] { return r.object("Presentations", {1}).get("Slides.Count"); }, 3},
        {"ShowType speaker", [&] { return r.object("Presentations", {1}).get("SlideShowSettings.ShowType"); },
         1},
        {"ShowType window", [&] { return r.object("Presentations", {2}).get("SlideShowSettings.ShowType"); },
         4},
        {"Slides(i).SlideNumber",
         [&] { return r.object("Presentations", {2}).object("Slides", {4}).get("SlideNumber"); }, 4},
        {"numeric text index", [&] { return r.object("Presentations", {"2"}).get("Name"); }, "beta.ppsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.get(), c.want);
    }
}

// Every segment of a member path matches in any case. put accepts ShowType values 2 and 3,
// setVersion changes what Version reports, and putting Visible true on a fresh Application shows
// it.
TEST(SlidehostModel, MembersIgnoreCaseAndPutsWork) {
    Host h;
    h.app->addPresentation("a.pptx", 2, 1);
    EXPECT_EQ(h.root.get("pReSeNtAtIoNs.cOuNt"), Variant(1));
    EXPECT_EQ(h.root.get("VERSION"), Variant("16.0"));
    const Dispatch p = h.root.object("presentations", {1});
    p.put("slideshowsettings.SHOWTYPE", 3);
    EXPECT_EQ(p.get("SlideShowSettings.ShowType"), Variant(3));
    p.put("SlideShowSettings.ShowType", 2); // a value callers do not recognise is still PowerPoint's
    EXPECT_EQ(p.get("SlideShowSettings.ShowType"), Variant(2));
    h.app->setVersion("15.0");
    EXPECT_EQ(h.root.get("Version"), Variant("15.0"));
    auto fresh = std::make_shared<Application>();
    Dispatch(fresh, "/Application").put("Visible", true);
    EXPECT_TRUE(fresh->visible());
}

// Each want only has to appear inside the failure text. Index 0 through get and a past-the-end
// Item give different messages. Putting the read-only Name reports an unknown name.
TEST(SlidehostModel, FailuresCarryReadableTexts) {
    Host h;
    const Dispatch& r = h.root;
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* want; // part of the text
    };
    h.app->addPresentation("a.pptx", 2, 1);
    const Dispatch p = r.object("Presentations", {1});
    const std::vector<Case> cases = {
        {"unknown member", [&] { r.get("Frobnicate"); }, "Unknown name."},
        {"unknown member of a presentation", [&] { p.call("Explode"); }, "Unknown name."},
        {"index 0", [&] { r.get("Presentations", {0}); }, "0 is not in the valid range of 1 to 1"},
        {"index past the end", [&] { r.object("Presentations").call("Item", {2}); }, "Integer out of range"},
        {"slide index", [&] { p.get("Slides", {3}); }, "3 is not in the valid range of 1 to 2"},
        {"no show running", [&] { p.get("SlideShowWindow"); }, "SlideShowWindows"},
        {"index not a number",
         [&] {
             // Two arguments, the first a boolean, are refused with a complaint about parameters.
             r.get("Presentations", {Variant(true), Variant(1)});
         },
         "parameters"},
        {"ShowType out of range", [&] { p.put("SlideShowSettings.ShowType", 9); }, "out of range"},
        {"read-only member", [&] { p.put("Name", "x"); }, "Unknown name."},
        {"hiding is refused", [&] { r.put("Visible", false); },
         "Hiding the application window is not allowed"},
        {"missing file", [&] { r.object("Presentations").call("Open", {"/nonexistent/x.pptx"}); },
         "/nonexistent/x.pptx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // failureOf runs the action a second time only to print the message when the check fails.
        EXPECT_TRUE(failureOf(c.act).contains(QString::fromUtf8(c.want))) << failureOf(c.act).toStdString();
    }
    // An Application with no presentations has no active one to return.
    Host empty;
    EXPECT_TRUE(failureOf([&] { empty.root.get("ActivePresentation"); }).contains("no active presentation"));
}

// References taken before Close fail afterwards, including those reached through the running
// show's window. The remaining presentation moves to index 1 and becomes active.
TEST(SlidehostModel, ClosedPresentationReferencesFail) {
    Host h;
    h.app->addPresentation("a.pptx", 3, 1);
    h.app->addPresentation("b.pptx", 2, 1);
    const Dispatch a = h.root.object("Presentations", {1});
    const Dispatch settings = a.object("SlideShowSettings");
    const Dispatch slides = a.object("Slides");
    settings.call("Run");
    const Dispatch window = a.object("SlideShowWindow");
    const Dispatch view = window.object("View");
    const Dispatch slide = view.object("Slide");
    a.call("Close");
    EXPECT_EQ(h.root.get("Presentations.Count"), Variant(1));
    EXPECT_EQ(h.root.get("ActivePresentation.Name"), Variant("b.pptx"));
    for (const auto& [ref, member] : std::vector<std::pair<Dispatch, QString>>{{a, "Name"},
                                                                               {settings, "ShowType"},
                                                                               {slides, "Count"},
                                                                               {window, "View"},
                                                                               {view, "Next"},
                                                                               {slide, "SlideNumber"},
                                                                               {a, "Close"}}) {
        SCOPED_TRACE(member.toStdString());
        EXPECT_TRUE(failureOf([&] { ref.get(member); }).contains("disconnected"))
            << failureOf([&] { ref.get(member); }).toStdString();
    }
    // A show window reference dies with its show even while the presentation stays open.
    const Dispatch b = h.root.object("Presentations", {1});
    b.call("SlideShowSettings.Run");
    const Dispatch bview = b.object("SlideShowWindow.View");
    // Exit ends the show while b stays open; the old view and a fresh SlideShowWindow lookup both
    // throw.
    bview.call("Exit");
    EXPECT_THROW(bview.get("CurrentShowPosition"), AutomationError);
    EXPECT_THROW(b.get("SlideShowWindow"), AutomationError);
}

// While busy, every call fails with the busy text, and clearing the flag restores service. Quit
// calls onQuit, after which both the root and earlier references throw. Each Application has its
// own instanceId.
TEST(SlidehostModel, BusyAndQuitHosts) {
    Host h;
    h.app->addPresentation("a.pptx", 3, 1);
    h.app->setBusy(true);
    EXPECT_EQ(failureOf([&] { h.root.get("Version"); }),
              "The message filter indicated that the application is busy.");
    h.app->setBusy(false);
    EXPECT_EQ(h.root.get("Version"), Variant("16.0"));

    Recorder rec;
    auto sub = h.app->subscribe(rec);
    bool quitSeen = false;
    h.app->onQuit = [&] { quitSeen = true; };
    const Dispatch p = h.root.object("Presentations", {1});
    h.root.call("Quit");
    EXPECT_TRUE(quitSeen);
    EXPECT_THROW(h.root.get("Version"), AutomationError);
    EXPECT_THROW(p.get("Name"), AutomationError);
    // Ending a subscription after Quit must still work.
    sub.reset(); // after the host has gone, too

    Host other;
    EXPECT_NE(other.app->instanceId(), h.app->instanceId());
}

TEST(SlidehostModel, ShowSteppingRaisesEventsInOrder) {
    Host h;
    slidehost::PresentationContent c;
    c.slides = 3;
    // Only slide 2 has builds, two of them.
    c.builds = {0, 2, 0};
    h.app->addPresentation("talk.pptx", c);
    Recorder rec;
    auto sub = h.app->subscribe(rec);
    const Dispatch p = h.root.object("Presentations", {1});
    p.call("SlideShowSettings.Run");
    EXPECT_EQ(rec.seen, "S");
    const Dispatch view = p.object("SlideShowWindow.View");
    auto pos = [&] { return view.get("CurrentShowPosition").toInt(); };
    auto number = [&] { return view.get("Slide.SlideNumber").toInt(); };
    EXPECT_EQ(pos(), 1);

    struct Step {
        const char* call;
        const char* events;
        int position;
    };
    // Next raises CB while the current slide has builds left, and CS otherwise. Previous onto a
    // slide raises S and shows it with all builds. Each further Previous hides one build without
    // an event, and at slide 1 Previous does nothing.
    const std::vector<Step> steps = {
        {"Next", "CS", 2},    {"Next", "CB", 2},   {"Next", "CB", 2},   {"Next", "CS", 3},
        {"Previous", "S", 2}, {"Previous", "", 2}, {"Next", "CB", 2},   {"Next", "CS", 3},
        {"Previous", "S", 2}, {"Previous", "", 2}, {"Previous", "", 2}, {"Previous", "S", 1},
        {"Previous", "", 1},
    };
    for (const auto& s : steps) {
        rec.seen.clear();
        view.call(s.call);
        SCOPED_TRACE(std::string(s.call) + " to " + std::to_string(s.position));
        EXPECT_EQ(rec.seen, s.events);
        EXPECT_EQ(pos(), s.position);
        EXPECT_EQ(number(), s.position);
    }
    // To the end: 2 (two builds), 3, then the black end screen, then the show ends.
    for (int i = 0; i < 5; ++i)
        view.call("Next");
    EXPECT_THROW(view.get("Slide"), AutomationError);
    EXPECT_EQ(pos(), 3);
    EXPECT_NO_THROW(p.get("SlideShowWindow"));
    rec.seen.clear();
    view.call("Next");
    EXPECT_EQ(rec.seen, "C");
    EXPECT_THROW(p.get("SlideShowWindow"), AutomationError);

    // Run while running keeps the show's place; from the end screen it starts again at slide 1; an
    // ended subscription hears nothing.
    p.call("SlideShowSettings.Run");
    // The earlier show has ended, so Run starts at slide 1. One Next reaches slide 2, and the
    // second Run must leave the show there.
    p.call("SlideShowWindow.View.Next");
    p.call("SlideShowSettings.Run");
    EXPECT_EQ(p.get("SlideShowWindow.View.CurrentShowPosition"), Variant(2));
    for (int i = 0; i < 5; ++i)
        p.call("SlideShowWindow.View.Next");
    EXPECT_THROW(p.get("SlideShowWindow.View.Slide"), AutomationError);
    p.call("SlideShowSettings.Run");
    EXPECT_EQ(p.get("SlideShowWindow.View.Slide.SlideNumber"), Variant(1));
    sub.reset();
    rec.seen.clear();
    p.call("SlideShowWindow.View.Next");
    EXPECT_EQ(rec.seen, "");
}

// The sink closes the presentation from within the slide event that Run raises. Run must still
// return without throwing, leaving no presentations.
TEST(SlidehostModel, SinkMayCloseThePresentationDuringAnEvent) {
    Host h;
    h.app->addPresentation("a.pptx", 3, 1);
    struct Closer : AutomationEvents {
        Dispatch p;
        void SlideShowNextSlide() override { p.call("Close"); }
        void SlideShowNextBuild() override {}
        void SlideShowNextClick() override {}
    } closer;
    closer.p = h.root.object("Presentations", {1});
    auto sub = h.app->subscribe(closer);
    EXPECT_NO_THROW(closer.p.call("SlideShowSettings.Run")); // its own event closes it
    EXPECT_EQ(h.root.get("Presentations.Count"), Variant(0));
}

// useInProcessHost makes an Application that getActiveObject and hostOf find. quitInProcessHost
// removes it, so the lookup and the old Dispatch both throw. createObject then starts a new
// Application with no presentations and a different instanceId.
TEST(SlidehostModel, InProcessHostRestartsFresh) {
    fake::FakeAutomation a;
    auto first = slidehost::useInProcessHost(a);
    first->addPresentation("a.pptx", 1, 1);
    const Dispatch app = a.getActiveObject("PowerPoint.Application");
    EXPECT_EQ(app.get("Presentations.Count"), Variant(1));
    EXPECT_EQ(slidehost::hostOf(a), first);
    slidehost::quitInProcessHost(a);
    EXPECT_THROW(a.getActiveObject("PowerPoint.Application"), AutomationError);
    EXPECT_THROW(app.get("Presentations.Count"), AutomationError);
    const Dispatch again = a.createObject("PowerPoint.Application");
    EXPECT_EQ(again.get("Presentations.Count"), Variant(0));
    EXPECT_NE(slidehost::hostOf(a), first);
    EXPECT_NE(again.host()->instanceId(), app.host()->instanceId());
}
