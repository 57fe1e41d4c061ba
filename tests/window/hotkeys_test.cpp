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
        EXPECT_FALSE(editor(id)->isTaken());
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

TEST_F(HotkeysTest, RefusedCombinationIsMarked) {
    form->hotkeys->Button4Click(); // off
    fp.hotkeys.refuse.insert({3u, std::uint16_t('T')});
    fp.log.lines.clear();
    form->hotkeys->Button4Click();                     // on
    EXPECT_EQ(toggle()->text(), "Hotkeys are active"); // the toggle keeps its states
    EXPECT_TRUE(editor(5)->isTaken());
    EXPECT_TRUE(editor(5)->toolTip().contains("taken"));
    EXPECT_FALSE(editor(4)->isTaken());
    ASSERT_EQ(fp.log.lines.size(), 1);
    EXPECT_TRUE(fp.log.lines[0].contains("Hotkey 5")) << fp.log.lines[0].toStdString();
    EXPECT_TRUE(fp.log.lines[0].contains("Ctrl + Alt + T"));
    // Once free again, the next activation clears the mark.
    fp.hotkeys.refuse.clear();
    form->hotkeys->Button4Click();
    form->hotkeys->Button4Click();
    EXPECT_FALSE(editor(5)->isTaken());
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
