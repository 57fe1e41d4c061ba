#include "impresshost/impress_mapping.h"
#include "platform/presentation_program.h"
#include "powerpoint/powerpoint_link.h"

#include <gtest/gtest.h>

using namespace lx::impress;

TEST(ImpressMapping, ShowTypeBothWays) {
    struct Case {
        bool fullScreen, endless;
        int type;
    } cases[] = {
        {true, false, 1},
        {true, true, 3},
        {false, false, 4},
        // A window show never loops in the surface's terms: it is a window show.
        {false, true, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(showTypeOf(c.fullScreen, c.endless), c.type) << c.fullScreen << c.endless;
    for (int type : {1, 3, 4}) {
        const auto s = switchesFor(type);
        ASSERT_TRUE(s) << type;
        EXPECT_EQ(showTypeOf(s->fullScreen, s->endless), type);
    }
    for (int type : {0, 2, 5, -1})
        EXPECT_FALSE(switchesFor(type)) << type;
}

TEST(ImpressMapping, VersionAndNames) {
    EXPECT_EQ(versionText("LibreOffice", "7.4"), "LibreOffice Impress 7.4");
    EXPECT_EQ(versionText("LibreOffice", ""), "LibreOffice Impress");
    EXPECT_EQ(versionText("", "24.2"), "LibreOffice Impress 24.2");
    EXPECT_EQ(versionText("Collabora Office", " 23.05 "), "Collabora Office Impress 23.05");

    EXPECT_EQ(presentationName("file:///home/ann/My%20Talk.pptx", "My Talk"), "My Talk.pptx");
    EXPECT_EQ(presentationName("file:///tmp/a/deck.v2.odp", "x"), "deck.v2.odp");
    EXPECT_EQ(presentationName("", "Untitled 1"), "Untitled 1");
}

namespace {
using E = ShowEvent;
using Events = std::vector<ShowEvent>;
} // namespace

// A deck of three slides, the second with two click builds, stepped through by the companion, then
// by the presenter in the show itself, then back.
TEST(ImpressMapping, StepEventsInSlidehostsOrder) {
    ShowSteps s;
    qint64 t = 1000;
    EXPECT_EQ(s.slideStarted(0, 0, t), (Events{E::Slide})); // the show starts: its first slide
    EXPECT_EQ(s.slideStarted(0, 0, t += 5), Events{});      // reported twice: once is enough

    EXPECT_EQ(s.next(t += 100), (Events{E::Click})); // no build: the slide follows from Impress
    EXPECT_EQ(s.slideStarted(1, 2, t += 10), (Events{E::Slide}));
    EXPECT_EQ(s.next(t += 100), (Events{E::Click, E::Build}));
    EXPECT_EQ(s.next(t += 100), (Events{E::Click, E::Build}));
    EXPECT_EQ(s.buildsDone(), 2);
    EXPECT_EQ(s.next(t += 100), (Events{E::Click}));
    EXPECT_EQ(s.slideStarted(2, 0, t += 10), (Events{E::Slide}));

    // Back onto the built slide: a slide event, no click, the slide fully built.
    s.previous(t += 100);
    EXPECT_EQ(s.slideStarted(1, 2, t += 10), (Events{E::Slide}));
    EXPECT_EQ(s.buildsDone(), 2);
    s.previous(t += 100); // takes back a build: nothing raised
    EXPECT_EQ(s.buildsDone(), 1);

    // The presenter clicks on in the show: a click and the slide.
    EXPECT_EQ(s.slideStarted(2, 0, t += 5000), (Events{E::Click, E::Slide}));
    // A step of ours that Impress swallowed does not take the next presenter's click for ours.
    EXPECT_EQ(s.next(t += 100), (Events{E::Click}));
    EXPECT_EQ(s.slideStarted(1, 2, t += 5000), (Events{E::Slide})); // back by the presenter
    EXPECT_EQ(s.slideStarted(2, 0, t += 100), (Events{E::Click, E::Slide}));
}

TEST(ImpressMapping, ProgramChoice) {
    using lx::PresentationProgram;
    struct Case {
        const char* name;
        PresentationProgram program;
    } cases[] = {
        {"impress", PresentationProgram::Impress},    {"Impress", PresentationProgram::Impress},
        {" impress ", PresentationProgram::Impress},  {"slidehost", PresentationProgram::Slidehost},
        {"", PresentationProgram::Slidehost},         {"powerpoint", PresentationProgram::Slidehost},
        {"impress2", PresentationProgram::Slidehost},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lx::presentationProgramOrDefault(c.name), c.program) << c.name;
    EXPECT_STREQ(lx::presentationProgramEntry(PresentationProgram::Impress).busName,
                 "org.lecternix.ImpressBridge");
    EXPECT_STREQ(lx::presentationProgramEntry(PresentationProgram::Slidehost).busName,
                 "PowerPoint.Application");

    // The status label: Impress's own version text; the slidehost texts stay.
    EXPECT_EQ(lx::PowerPointLink::statusText("LibreOffice Impress 7.4"), "LibreOffice Impress 7.4");
    EXPECT_EQ(lx::PowerPointLink::statusText("16.0"), "PowerPoint 2016, 2019, 365");
    EXPECT_EQ(lx::PowerPointLink::statusText("9.0"), "PowerPoint ");
}
