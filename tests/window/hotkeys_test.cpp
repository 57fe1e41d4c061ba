#include "app/form1.h"
#include "app/settings.h"
#include "fixture.h"
#include "hotkeys/hotkey_edit.h"
#include "hotkeys/hotkeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace lx;

namespace {
struct HotkeysTest : ::testing::Test {
    test::FakePlatform fp;
    std::unique_ptr<Form1> form = test::makeForm(fp);
    HotkeyEdit* editor(int id) { return form->hotkeys->editor(id); }
    QPushButton* toggle() { return form->control<QPushButton>("Button4"); }
    bool hookOn() { return form->control<QCheckBox>("Controlpptx")->isChecked(); }
};
} // namespace

TEST_F(HotkeysTest, StartupRegistersTheDefaults) {
    const char keys[] = "NPRSTUV";
    ASSERT_EQ(fp.hotkeys.registered.size(), 7u);
    for (int id = 1; id <= 7; ++id) {
        EXPECT_EQ(fp.hotkeys.registered[id], std::make_pair(3u, std::uint16_t(keys[id - 1]))) << id;
        EXPECT_FALSE(editor(id)->isEnabled());
        EXPECT_EQ(editor(id)->text(), QStringLiteral("Ctrl + Alt + ") + QLatin1Char(keys[id - 1]));
        EXPECT_FALSE(editor(id)->isRefused());
    }
    EXPECT_EQ(toggle()->text(), "Hotkeys are active");
    EXPECT_TRUE(hookOn());
    EXPECT_FALSE(form->control("Spy")->isHidden());
    EXPECT_FALSE(form->control<QLabel>("Spy")->pixmap().isNull());
}

TEST_F(HotkeysTest, ToggleOffChangeEditorToggleOn) {
    form->hotkeys->Button4Click();
    EXPECT_EQ(toggle()->text(), "Hotkeys not active");
    EXPECT_FALSE(hookOn());
    EXPECT_TRUE(form->control("Spy")->isHidden());
    EXPECT_TRUE(fp.hotkeys.registered.empty());
    EXPECT_TRUE(editor(4)->isEnabled());

    // The user types Ctrl+F5 into the primary "next" editor: the section is marked changed.
    QTest::keyClick(editor(4), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(editor(4)->text(), "Ctrl + F5");

    form->hotkeys->Button4Click();
    EXPECT_EQ(fp.hotkeys.registered[4], std::make_pair(2u, std::uint16_t(0x74)));
    EXPECT_EQ(form->hotkeyValues[3].key, 0x74);
    EXPECT_EQ(form->hotkeyValues[3].modifiers, 2u);
    EXPECT_EQ(toggle()->text(), "Hotkeys are active");
    EXPECT_FALSE(editor(4)->isEnabled());
}

TEST_F(HotkeysTest, ShiftRuleOfTheNextSlideEditors) {
    form->hotkeys->Button4Click();
    struct Case {
        int id;
        Qt::KeyboardModifiers typed;
        const char* shown;
    } cases[] = {
        {1, Qt::ShiftModifier | Qt::ControlModifier, "Ctrl + Alt + K"}, // Shift refused: default modifiers
        {4, Qt::ShiftModifier, "Ctrl + Alt + K"},
        {6, Qt::ControlModifier, "Ctrl + K"},
        {2, Qt::ShiftModifier, "Shift + K"}, // the others keep what is typed
        {3, Qt::NoModifier, "K"},
        {5, Qt::ShiftModifier | Qt::AltModifier, "Shift + Alt + K"},
        {7, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, "Ctrl + Shift + Alt + K"},
    };
    for (const auto& c : cases) {
        QTest::keyClick(editor(c.id), Qt::Key_K, c.typed);
        EXPECT_EQ(editor(c.id)->text(), QLatin1String(c.shown)) << c.id;
    }
    // A value restored with other modifiers becomes that editor's substitute.
    editor(1)->setValue({'N', ModAlt});
    QTest::keyClick(editor(1), Qt::Key_J, Qt::ShiftModifier);
    EXPECT_EQ(editor(1)->text(), "Alt + J");
}

TEST_F(HotkeysTest, StoredShiftComesBackWithShift) {
    form->hotkeyValues[3] = {'S', 6}; // Ctrl+Shift on a next-slide hotkey
    form->hotkeys->fillEditors();
    EXPECT_EQ(editor(4)->text(), "Ctrl + Shift + S");
    form->hotkeys->Button4Click(); // off
    form->hotkeys->Button4Click(); // on
    EXPECT_EQ(fp.hotkeys.registered[4], std::make_pair(6u, std::uint16_t('S')));
}

TEST_F(HotkeysTest, RefusedCombinationIsMarkedWithItsReason) {
    form->hotkeys->Button4Click();                      // off
    fp.hotkeys.refuse.insert({3u, std::uint16_t('T')}); // another program holds Ctrl+Alt+T
    fp.hotkeys.noKey.insert(0x5B);                      // a key this keyboard lacks
    editor(6)->setValue({'S', ModCtrl | ModAlt});       // the same as the primary "next" hotkey
    editor(1)->setValue({0x5B, ModCtrl | ModAlt});
    fp.log.lines.clear();
    form->hotkeys->Button4Click();                     // on
    EXPECT_EQ(toggle()->text(), "Hotkeys are active"); // the toggle keeps its states

    struct Case {
        int id;
        const char* reason; // empty: registered, no mark
    } cases[] = {
        {1, "This keyboard has no such key."},
        {2, ""},
        {3, ""},
        {4, ""},
        {5, "Taken by another program."},
        {6, "Already used by \"Next Slide (primary)\"."},
        {7, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(editor(c.id)->refusal(), QLatin1String(c.reason));
        EXPECT_EQ(editor(c.id)->isRefused(), *c.reason != 0);
        if (*c.reason) {
            EXPECT_TRUE(
                editor(c.id)->toolTip().endsWith(QLatin1String(c.reason) + " Pick another combination."))
                << editor(c.id)->toolTip().toStdString();
            EXPECT_EQ(editor(c.id)->palette().color(QPalette::Text), QColor(0xE0, 0x00, 0x00));
        } else {
            EXPECT_FALSE(editor(c.id)->toolTip().contains("\n"));
        }
    }
    ASSERT_EQ(fp.log.lines.size(), 3);
    EXPECT_EQ(
        fp.log.lines[1],
        "Hotkey 5 (Previous Slide (primary)) not registered: Ctrl + Alt + T: Taken by another program.");

    // Switched off, the marks stay until the values change: a new value has not been tried yet, by the
    // user or by the program, even a combination that would be refused.
    form->hotkeys->Button4Click();
    EXPECT_TRUE(editor(5)->isRefused());
    QTest::keyClick(editor(5), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_FALSE(editor(5)->isRefused());
    EXPECT_FALSE(editor(5)->toolTip().contains("\n"));
    QTest::keyClick(editor(2), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(editor(2)->isRefused());
    editor(6)->setValue({'W', ModCtrl | ModAlt});
    EXPECT_FALSE(editor(6)->isRefused());
    EXPECT_TRUE(editor(1)->isRefused());

    // Tried again: the new combination that another program holds is marked, the freed ones are not.
    form->hotkeys->Button4Click();
    EXPECT_EQ(editor(2)->refusal(), "Taken by another program.");
    EXPECT_FALSE(editor(5)->isRefused());
    EXPECT_FALSE(editor(6)->isRefused());
    fp.hotkeys.refuse.clear();
    fp.hotkeys.noKey.clear();
    form->hotkeys->Button4Click();
    form->hotkeys->Button4Click();
    for (int id = 1; id <= 7; ++id)
        EXPECT_FALSE(editor(id)->isRefused()) << id;

    // Without an X server (Wayland without XWayland) every hotkey says so, not "taken".
    fp.hotkeys.noServer = true;
    form->hotkeys->Button4Click();
    form->hotkeys->Button4Click();
    for (int id = 1; id <= 7; ++id)
        EXPECT_EQ(editor(id)->refusal(), "There is no X server to register it with.") << id;
}

TEST_F(HotkeysTest, SaveReregisters) {
    form->hotkeys->Button4Click(); // off
    fp.hotkeys.calls.clear();
    form->settings->Button5Click();
    int registrations = 0;
    for (const auto& c : fp.hotkeys.calls)
        registrations += c.what == "register";
    EXPECT_EQ(registrations, 7);
    EXPECT_TRUE(hookOn());
    EXPECT_EQ(toggle()->text(), "Hotkeys are active");
}
