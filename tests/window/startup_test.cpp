/*
 * Checks the full-stop rule of withFullStop and that the main window is built with its title and
 * central widget size.
 */
#include "fixture.h"

#include <gtest/gtest.h>

using namespace lx;

TEST(FailureReport, FullStopRule) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},        {"Boom", "Boom."},   {"Done.", "Done."}, {"Why?", "Why?."},
                 {"50%", "50%"},  {"path/", "path/."}, {"x)", "x)"},       {"abc!", "abc!"},
                 {"a b", "a b."}, {"n 9", "n 9."}};
    // From the cases, a stop is added unless the text is empty or ends in '.', '%', ')' or '!', so
    // "Why?" becomes "Why?.".
    for (const auto& c : cases)
        EXPECT_EQ(withFullStop(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(Startup, WindowIsBuilt) {
    test::FakePlatform fp;
    auto form = test::makeForm(fp);
    EXPECT_EQ(form->windowTitle(), "Lecternix Control V3.1");
    EXPECT_EQ(form->centralWidget()->size(), QSize(1168, 798));
}
