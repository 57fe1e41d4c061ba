/*
 * Makes chosen labels act like buttons from the keyboard and sets the window's Tab order.
 * makePressable gives a label Tab focus, a flag that isPressable reads, and a PressByKey filter
 * parented to the label. That filter turns Space, Return or Enter into a synthetic left click
 * through clickLikeMouse, so the label's existing mouse handling does the work. setFocusOrder
 * marks the clickable labels, then chains the named widgets into one Tab sequence across all
 * regions.
 */
#include "app/keyboard.h"

#include "app/accessible.h"
#include "app/app_shell.h"
#include "app/form1.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <vector>

namespace lx {

namespace {

// A dynamic property name: makePressable sets it and isPressable reads it.
const char* const Pressable = "lxPressable";

class PressByKey : public QObject {
public:
    // The label is the filter's QObject parent, so the filter is deleted with it.
    explicit PressByKey(QLabel* label) : QObject(label), label_(label) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool press =
                k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // Only a press with no modifier counts; the keypad modifier is masked out so the
            // keypad's Enter still presses. With Ctrl or Shift held, the key is not consumed.
            if (!press || (k->modifiers() & ~Qt::KeypadModifier)) return false;
            // Auto-repeats are consumed but do not click, so holding Space clicks once.
            if (!k->isAutoRepeat()) clickLikeMouse(label_);
            return true;
        }
        case QEvent::FocusIn:
            // The box frame marks focus and FocusOut removes it; neither focus event is consumed.
            label_->setFrameShape(QFrame::Box);
            break;
        case QEvent::FocusOut:
            label_->setFrameShape(QFrame::NoFrame);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLabel* label_;
};

} // namespace

void makePressable(QLabel* label) {
    label->setFocusPolicy(Qt::TabFocus);
    label->setProperty(Pressable, true);
    readAsShown(label);
    label->installEventFilter(new PressByKey(label));
}

bool isPressable(const QWidget* w) {
    return w->property(Pressable).toBool();
}

void clickLikeMouse(QWidget* w) {
    // The click stays with `w`: an unhandled press must not reach the background's handler.
    const bool noPropagation = w->testAttribute(Qt::WA_NoMousePropagation);
    w->setAttribute(Qt::WA_NoMousePropagation);
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    // The press reports LeftButton as held and the release reports no buttons, as a real click
    // does. sendEvent delivers both synchronously, so the attribute is restored only after they
    // are handled.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
    w->setAttribute(Qt::WA_NoMousePropagation, noPropagation);
}

// Widgets that are not found are skipped, in both the pressable list and the Tab chain.
void AppShell::setFocusOrder() {
    // Pictures and texts that act when clicked.
    for (const char* name : {"Image3", "Label32", "PowerPointShot001", "PowerPointShot002", "Image1",
                             "Image2", "Image4", "Label14"})
        if (auto* l = f.findChild<QLabel*>(QLatin1String(name))) makePressable(l);

    // Region by region, top to bottom; the focus sink leads, so Tab from it starts at the top.
    // The info panel comes first while it is shown above the others.
    const std::vector<std::vector<const char*>> regions = {
        {"Edit3"},
        {"Label32", "NoInitMessageCheckBox", "SRColorButton3"},
        {"Image3"},
        {"PPTListbox"},
        {"CheckBox1", "MonitorListBox001", "PowerPointShot001", "SRColorButton11", "SRColorButton7",
         "SlideToggle001", "SRColorButton2", "SwapButton"},
        {"CheckBox2", "MonitorListBox002", "PowerPointShot002", "SRColorButton8", "SRColorButton9",
         "SlideToggle002", "SRColorButton10"},
        {"Button4", "HotKey3", "HotKey1", "HotKey4", "HotKey6", "HotKey2", "HotKey5", "HotKey7", "Image1"},
        {"EnableResizingAtStart", "Button3", "SRColorButton1", "Button1", "Button6", "Button8", "Edit1",
         "Button7", "Button9", "Edit2", "Button10", "Image2"},
        {"SRColorButton5", "SRColorButton6", "Filedir", "SRColorButton4", "TrackBar1", "Image4", "Label14"}};
    QWidget* previous = nullptr;
    for (const auto& region : regions)
        for (const char* name : region) {
            auto* w = f.findChild<QWidget*>(QLatin1String(name));
            if (!w) continue; // a region not built yet
            // Each found widget is linked after the previous one found, for example Edit3 to
            // Label32 to NoInitMessageCheckBox, so a missing widget is bridged by linking its
            // neighbours.
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
}

} // namespace lx
