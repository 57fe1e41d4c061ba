/*
 * Presses hotkey ids on the fake hotkey service and records which calls reach a presentation model
 * through a host that logs them. The cases check that ids 1 and 2 step the active presentation and
 * restart its show, 4 to 7 step the primary or secondary show, 3 takes a screenshot, and 8 and 0
 * do nothing.
 */
#include "app/form1.h"
#include "fixture.h"
#include "hotkeys/hotkeys.h"

#include <gtest/gtest.h>

using namespace lx;

namespace {
// A host that answers every get with a new object and records the calls and puts it sees.
class RecordingHost : public AutomationHost, public std::enable_shared_from_this<RecordingHost> {
public:
    QStringList calls;
    Variant invoke(const QString& path, CallKind kind, const QString& member,
                   const QList<Variant>&) override {
        // A get returns a new handle whose path ends in the member, so a chain such as
        // ActivePresentation, SlideShowWindow, View builds the full path that the later call
        // records.
        if (kind == CallKind::Get) return Dispatch(shared_from_this(), path + u'/' + member);
        calls << (kind == CallKind::Call ? QStringLiteral("call ") : QStringLiteral("put ")) + path + u'/' +
                     member;
        return {};
    }
    QString instanceId() const override { return QStringLiteral("recording"); }
};
} // namespace

TEST(HotkeyRouting, EachIdReachesItsAction) {
    struct Case {
        int id;
        bool active;
        QStringList calls;
        int captures;
    } cases[] = {
        {1,
         true,
         {"call /app/ActivePresentation/SlideShowWindow/View/Next", "put /app/Visible",
          "call /app/ActivePresentation/SlideShowSettings/Run"},
         0},
        {2,
         true,
         {"call /app/ActivePresentation/SlideShowWindow/View/Previous", "put /app/Visible",
          "call /app/ActivePresentation/SlideShowSettings/Run"},
         0},
        {1, false, {}, 0},
        {2, false, {}, 0},
        {3, false, {}, 1},
        {4, true, {"call /primary/SlideShowWindow/View/Next"}, 0},
        {5, false, {"call /primary/SlideShowWindow/View/Previous"}, 0},
        {6, true, {"call /secondary/SlideShowWindow/View/Next"}, 0},
        {7, true, {"call /secondary/SlideShowWindow/View/Previous"}, 0},
        {8, true, {}, 0},
        {0, true, {}, 0},
    };
    for (const auto& c : cases) {
        test::FakePlatform fp;
        auto form = test::makeForm(fp);
        auto host = std::make_shared<RecordingHost>();
        form->PowerPointApp = Dispatch(host, QStringLiteral("/app"));
        form->PrimaryPresentation = Dispatch(host, QStringLiteral("/primary"));
        form->SecondaryPresentation = Dispatch(host, QStringLiteral("/secondary"));
        // Toggles hotkeys off; in these cases ids 1 and 2 then do nothing, while 3 still captures
        // and 5 still steps the primary show back.
        if (!c.active) form->hotkeys->Button4Click();
        const int before = fp.screen.captures;
        fp.hotkeys.press(c.id);
        EXPECT_EQ(host->calls, c.calls) << "id " << c.id;
        EXPECT_EQ(fp.screen.captures - before, c.captures) << "id " << c.id;
    }
}
