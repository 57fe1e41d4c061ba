// Numbers and names from the presentation program: counts outside their range fail as calls do,
// and names are drawn with their control and direction characters made visible.
#include "app/widgets.h"
#include "platform/automation.h"

#include <gtest/gtest.h>

using namespace lx;

// toCount accepts 0 through 10000, from integers, numeric text and whole doubles; anything above,
// below zero, at the integer extremes or not a number throws.
TEST(Bounds, CountsOutsideTheirRangeFail) {
    struct Case {
        Variant value;
        int count; // -1: the call fails
    } cases[] = {
        {0, 0},
        {1, 1},
        {10000, 10000},
        {10001, -1},
        {-1, -1},
        {2147483647, -1},
        {-2147483647 - 1, -1},
        {100000, -1},
        {QStringLiteral("12"), 12},
        {QStringLiteral("99999"), -1},
        {3.0, 3},
        {1e12, -1},
        {QStringLiteral("many"), -1},
    };
    // A count of -1 marks a case that must throw; the others must give that count.
    for (const auto& c : cases) {
        if (c.count >= 0) {
            EXPECT_EQ(toCount(c.value), c.count) << c.value.toString().toStdString();
        } else {
            EXPECT_THROW(toCount(c.value), AutomationError) << c.count;
        }
    }
}

// visibleText replaces control characters, line and paragraph separators and the direction marks,
// embeddings, overrides and isolates with a backslash, "u" and four upper-case hex digits; letters
// of any script and joiners stay, and an empty name stays empty.
TEST(Bounds, NamesAreDrawnWithVisibleEscapes) {
    struct Case {
        QString name, drawn;
    } cases[] = {
        {QStringLiteral("talk.pptx"), QStringLiteral("talk.pptx")},
        {QStringLiteral("Vortrag über Öl – 2.pptx"), QStringLiteral("Vortrag über Öl – 2.pptx")},
        {QStringLiteral("عرض.pptx"), QStringLiteral("عرض.pptx")},
        {QStringLiteral("\u202Eexe.pptx"), QStringLiteral("\\u202Eexe.pptx")},
        {QStringLiteral("a\nb.pptx"), QStringLiteral("a\\u000Ab.pptx")},
        {QStringLiteral("a\r\tb"), QStringLiteral("a\\u000D\\u0009b")},
        {QString(QChar(0)) + QStringLiteral("x"), QStringLiteral("\\u0000x")},
        {QStringLiteral("del\u007F c1\u0085 \u009F"), QStringLiteral("del\\u007F c1\\u0085 \\u009F")},
        {QStringLiteral("\u2028\u2029"), QStringLiteral("\\u2028\\u2029")},
        {QStringLiteral("\u200E\u200F\u061C"), QStringLiteral("\\u200E\\u200F\\u061C")},
        {QStringLiteral("\u202A\u202B\u202C\u202D"), QStringLiteral("\\u202A\\u202B\\u202C\\u202D")},
        {QStringLiteral("\u2066\u2067\u2068\u2069"), QStringLiteral("\\u2066\\u2067\\u2068\\u2069")},
        // Joiners and other format characters that shape real scripts stay.
        {QStringLiteral("a\u200Db\u200Cc"), QStringLiteral("a\u200Db\u200Cc")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(visibleText(c.name), c.drawn) << c.name.toStdString();
}
