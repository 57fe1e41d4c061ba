/*
 * Sizes every frame window of the program to the width and height in Edit1 and Edit2, on a button
 * press or on RightSizeTimer, whose interval Button3 toggles between 2000 ms and 0. Each pass
 * reads the fields again, so a bad field surfaces as an exception, and reportedOnce shows at most
 * one box for it at a time. The nudge buttons change a field by one and apply it at once. The key
 * filter keeps the fields to digits and backspace, and each edit marks the resizing settings
 * changed.
 */
#include "sizing/sizing.h"

#include "app/app_shell.h"
#include "app/form1.h"
#include "app/settings.h"
#include "platform/interval_timer.h"
#include "platform/profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace lx {

namespace {
const QString Off = QStringLiteral("Auto resize is OFF");
const QString On = QStringLiteral("Auto resize is ON");
constexpr int Period = 2000;
constexpr int TestSize = 500;
} // namespace

// An unparsable field throws runtime_error quoting its text, and reportedOnce shows that message.
int fieldValue(const QLineEdit* field) {
    const QString text = field->text();
    const auto v = profile::parseInt(text.toStdString());
    if (!v) throw std::runtime_error(("'" + text + "' is not a valid integer value").toStdString());
    return *v;
}

Sizing::Sizing(Form1& form) : QObject(&form), f(form) {
    buildControls();

    timer_ = new IntervalTimer(&f, QStringLiteral("RightSizeTimer"), 0, true);
    timer_->onTimer = f.handler([this] { RightSizeTimerTimer(); });

    // The form's handler wrapper is built once, when the button is connected, and the click lambda
    // holds it by value.
    auto onClick = [this](const char* name, void (Sizing::*h)()) {
        connect(f.control<QPushButton>(name), &QPushButton::clicked, this,
                [h = f.handler([this, h] { (this->*h)(); })] { h(); });
    };
    // These run a pass: a failing field is reported once even while ticks go on.
    auto onPassClick = [this](const char* name, void (Sizing::*h)()) {
        connect(f.control<QPushButton>(name), &QPushButton::clicked, this,
                [h = f.handler([this, h] { reportedOnce([this, h] { (this->*h)(); }); })] { h(); });
    };
    onPassClick("Button1", &Sizing::Button1Click);
    onClick("Button3", &Sizing::Button3Click);
    onClick("Button6", &Sizing::Button6Click);
    onPassClick("Button7", &Sizing::Button7Click);
    onPassClick("Button8", &Sizing::Button8Click);
    onPassClick("Button9", &Sizing::Button9Click);
    onPassClick("Button10", &Sizing::Button10Click);
    onClick("SRColorButton1", &Sizing::SRColorButton1Click);

    // Both fields use the same change handling and this object as their key filter; eventFilter
    // tells them apart by object name.
    for (auto [name, h] : {std::pair{"Edit1", &Sizing::Edit1Change}, {"Edit2", &Sizing::Edit2Change}}) {
        auto* edit = f.control<QLineEdit>(name);
        connect(edit, &QLineEdit::textChanged, this,
                [h = f.handler([this, h = h] { (this->*h)(); })](const QString&) { h(); });
        edit->installEventFilter(this);
    }
}

Sizing::~Sizing() = default;

void Sizing::startIfConfigured() {
    // Button3Click toggles by caption, so this switches resizing on only while the caption reads
    // Off.
    if (f.control<QCheckBox>("EnableResizingAtStart")->isChecked()) Button3Click();
}

void Sizing::Button1Click() {
    WindowSystem& ws = f.platform.windows;
    const auto* width = f.control<QLineEdit>("Edit1");
    const auto* height = f.control<QLineEdit>("Edit2");
    for (WindowId w : frameWindows()) {
        const OuterRect r = ws.outerRect(w);
        // Width first; the height is read only when the width matches.
        if (r.width() == fieldValue(width) && r.height() == fieldValue(height)) continue;
        // Only a window that differs in either dimension is moved, and it keeps its top-left
        // corner; with fields 800 and 600, an 800×600 window is left alone and an 800×599 one is
        // resized.
        ws.moveWindow(w, r.left, r.top, fieldValue(width), fieldValue(height));
    }
}

void Sizing::Button3Click() {
    auto* toggle = f.control<QPushButton>("Button3");
    const bool switchOn = toggle->text() == Off;
    timer_->setInterval(switchOn ? Period : 0);
    toggle->setText(switchOn ? On : Off);
    // Button6 is enabled only while resizing is off, and the Resimage picture shows only while it
    // is on.
    f.control<QPushButton>("Button6")->setEnabled(!switchOn);
    f.control<QLabel>("Resimage")->setVisible(switchOn);

    f.shell->updateN1Caption();
}

void Sizing::Button6Click() {
    WindowSystem& ws = f.platform.windows;
    const auto wins = frameWindows();
    // With no frame window the fields are left unchanged. Setting the text fires textChanged,
    // which also marks the resizing settings changed.
    if (wins.empty()) return;
    const OuterRect r = ws.outerRect(wins.front());
    f.control<QLineEdit>("Edit1")->setText(QString::number(r.width()));
    f.control<QLineEdit>("Edit2")->setText(QString::number(r.height()));
}

void Sizing::nudge(const char* field, int delta) {
    auto* edit = f.control<QLineEdit>(field);
    // The sum is done in qint64, so the addition itself cannot overflow int.
    edit->setText(QString::number(qint64(fieldValue(edit)) + delta));
    // A decrease that ends below zero becomes 0: 0 − 1 = −1 is rewritten as "0". An increase is
    // never clamped.
    if (delta < 0 && fieldValue(edit) < 0) edit->setText(QStringLiteral("0"));
    // The new size is applied at once, whether or not the timer is running.
    Button1Click();
}

void Sizing::Button7Click() {
    nudge("Edit1", +1);
}
void Sizing::Button8Click() {
    nudge("Edit1", -1);
}
void Sizing::Button9Click() {
    nudge("Edit2", -1);
}
void Sizing::Button10Click() {
    nudge("Edit2", +1);
}

void Sizing::SRColorButton1Click() {
    WindowSystem& ws = f.platform.windows;
    for (WindowId w : frameWindows()) {
        const OuterRect r = ws.outerRect(w);
        ws.moveWindow(w, r.left, r.top, TestSize, TestSize);
    }
}

std::vector<WindowId> Sizing::frameWindows() {
    return windowsInRole(f.platform.windows, f.platform.program, WindowRole::Frame);
}

void Sizing::RightSizeTimerTimer() {
    reportedOnce([this] { Button1Click(); });
}

void Sizing::reportedOnce(const std::function<void()>& pass) {
    try {
        pass();
    } catch (const std::exception& e) {
        // Any modal box counts, also one opened elsewhere (the tray's "Rightsize now!").
        if (reportOpen_ || QApplication::activeModalWidget()) return;
        // The flag stays set while reportFailure runs, so failures from ticks during that box are
        // dropped instead of opening more boxes.
        reportOpen_ = true;
        f.reportFailure(QString::fromStdString(e.what()));
        reportOpen_ = false;
    }
}

void Sizing::Edit1Change() {
    if (f.settings) f.settings->markChanged(Settings::Section::Resizing);
}
void Sizing::Edit2Change() {
    if (f.settings) f.settings->markChanged(Settings::Section::Resizing);
}

bool Sizing::keyPress(QChar key) {
    // Backspace and digits pass; any other character, '-' included, is reported and discarded.
    if (key == u'\b' || (key >= u'0' && key <= u'9')) return false;
    f.platform.dialogs.message(QStringLiteral("key: ") + key + QStringLiteral(" is not numeric"));
    return true;
}

bool Sizing::Edit1KeyPress(QChar key) {
    return keyPress(key);
}
bool Sizing::Edit2KeyPress(QChar key) {
    return keyPress(key);
}

bool Sizing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    // Only typed characters: navigation, Delete and focus keys type nothing.
    if (k->text().isEmpty() || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Tab ||
        k->key() == Qt::Key_Backtab)
        return QObject::eventFilter(watched, event);
    bool discard = false;
    const bool width = watched->objectName() == QLatin1String("Edit1");
    // Each character of a multi-character text is checked and reported on its own; one rejected
    // character discards the whole key event.
    for (QChar ch : k->text())
        f.guarded([&] { discard = (width ? Edit1KeyPress(ch) : Edit2KeyPress(ch)) || discard; });
    return discard;
}

} // namespace lx
