/*
 * Checks how lx::chooseDisplay decides from the display environment variables, how it rewrites
 * QT_QPA_PLATFORM, and which choices produce a notice from displayNotice. Environment clears the
 * four variables involved, sets those a case names, and restores the originals when it is
 * destroyed, so no case leaks into the next one or into later tests.
 */
#include "platform/x11/x11_session.h"

#include <gtest/gtest.h>
#include <optional>

using lx::DisplayChoice;

namespace {
// Sets the variables a case names and puts every one back afterwards.
class Environment {
public:
    // Each of the four variables is saved, with nullopt to tell unset apart from empty, and then
    // unset, so a case sees only the variables it lists.
    explicit Environment(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"}) {
            saved_.push_back(
                {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
            qunsetenv(name);
        }
        for (const auto& [name, value] : vars)
            qputenv(name, value);
    }
    // Variables that were unset before are unset again rather than left empty.
    ~Environment() {
        for (const auto& [name, value] : saved_)
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};
} // namespace

// With DISPLAY in a Wayland session, the choice is XWayland and the platform is forced to xcb,
// even over QT_QPA_PLATFORM=wayland. Another platform set by the user is kept and counts as X11.
// Wayland without DISPLAY gives NoXServer, and no display at all, or a tty session, gives
// NoDisplay.
TEST(DisplayChoice, WaylandRunsOnXWaylandAndSaysSo) {
    struct Case {
        std::initializer_list<std::pair<const char*, const char*>> env;
        DisplayChoice choice;
        const char* platformAfter; // nullptr: unset
    } cases[] = {
        {{{"DISPLAY", ":0"}}, DisplayChoice::X11, nullptr},
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, DisplayChoice::XWayland, "xcb"},
        {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}}, DisplayChoice::XWayland, "xcb"},
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}},
         DisplayChoice::XWayland,
         "xcb"},
        // a platform the user chose otherwise is kept
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "offscreen"}},
         DisplayChoice::X11,
         "offscreen"},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, DisplayChoice::NoXServer, nullptr},
        {{}, DisplayChoice::NoDisplay, nullptr},
        {{{"XDG_SESSION_TYPE", "tty"}}, DisplayChoice::NoDisplay, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Created inside the loop, so each case's variables are put back before the next case
        // starts.
        Environment env(c.env);
        EXPECT_EQ(lx::chooseDisplay(), c.choice) << "case " << n;
        if (c.platformAfter)
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.platformAfter)) << "case " << n;
        else
            EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) << "case " << n;
        const QString notice = lx::displayNotice(c.choice, QStringLiteral("Lecternix"));
        // Only X11 gets an empty notice; every other choice has something to tell the user.
        EXPECT_EQ(notice.isEmpty(), c.choice == DisplayChoice::X11) << "case " << n;
        ++n;
    }
    EXPECT_TRUE(lx::displayNotice(DisplayChoice::XWayland, QStringLiteral("Lecternix"))
                    .contains(QLatin1String("see only X11 windows")));
}
