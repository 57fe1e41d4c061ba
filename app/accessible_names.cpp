// What a screen reader reads: texts by what they show now, fields and check boxes by the caption
// beside them, pictures that act when clicked as buttons; the rest by their hint, else their name.
#include "app/accessible.h"
#include "app/app_shell.h"
#include "app/form1.h"
#include "app/keyboard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <QTextDocumentFragment>

namespace lx {

namespace {

const char* const ReadAsShown = "lxReadAsShown";

// The caption beside a control, as a caption and the control it names.
struct Caption {
    const char* caption;
    const char* control;
};
const Caption captions[] = {{"Label23", "LabelSlideTotalNum001"},
                            {"Label24", "LabelShowType001"},
                            {"Label7", "LabelCurrentslide001"},
                            {"Label25", "LabelSlideTotalNum002"},
                            {"Label26", "LabelShowType002"},
                            {"Label27", "LabelCurrentslide002"},
                            {"Label34", "CheckBox1"},
                            {"Label35", "CheckBox2"},
                            {"ChooseMonitorLabel001", "MonitorListBox001"},
                            {"ChooseMonitorLabel002", "MonitorListBox002"},
                            {"Label5", "Edit1"},
                            {"Label6", "Edit2"},
                            {"Label11", "EnableResizingAtStart"},
                            {"Label10", "Filedir"},
                            {"Label13", "TrackBar1"},
                            {"Label31", "NoInitMessageCheckBox"},
                            {"Label9", "HotKey3"}};

// Controls whose caption cannot name them: the hotkey editors sit in a grid of row and column
// captions; the save markers are bare pictures.
const std::pair<const char*, const char*> names[] = {{"HotKey1", "Next slide, active presentation"},
                                                     {"HotKey2", "Previous slide, active presentation"},
                                                     {"HotKey4", "Next slide, primary presentation"},
                                                     {"HotKey5", "Previous slide, primary presentation"},
                                                     {"HotKey6", "Next slide, secondary presentation"},
                                                     {"HotKey7", "Previous slide, secondary presentation"},
                                                     {"Image1", "Save the hotkeys"},
                                                     {"Image2", "Save the automatic resizing settings"},
                                                     {"Image4", "Save the screenshot settings"}};

QString plain(const QLabel* l) {
    QString t = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
        t = QTextDocumentFragment::fromHtml(t).toPlainText();
    return t.simplified();
}

// The label whose buddy `w` is: its caption.
const QLabel* captionOf(const QWidget* w) {
    if (!w->parentWidget()) return nullptr;
    for (const QObject* o : w->parentWidget()->children())
        if (auto* l = qobject_cast<const QLabel*>(o); l && l->buddy() == w) return l;
    return nullptr;
}

// A label read by what it shows now. Showing nothing, it is named by its caption or hint so it can
// still be found. A picture that acts when clicked is a button with a press action.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(QLabel* l)
        : QAccessibleWidget(l, isPressable(l) ? QAccessible::Button : QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const QLabel* l = label();
        switch (t) {
        case QAccessible::Name:
            if (!l->accessibleName().isEmpty()) return l->accessibleName();
            if (const QString shown = plain(l); !shown.isEmpty()) return shown;
            if (const QLabel* c = captionOf(l)) return plain(c);
            return l->toolTip().isEmpty() ? l->objectName() : l->toolTip();
        case QAccessible::Value:
            return plain(l);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy())
            found.append({QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return found;
    }

    QStringList actionNames() const override {
        QStringList actions = QAccessibleWidget::actionNames();
        if (isPressable(label())) actions.prepend(pressAction());
        return actions;
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && isPressable(label()))
            clickLikeMouse(widget());
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

QAccessibleInterface* labelFactory(const QString& className, QObject* object) {
    auto* l = qobject_cast<QLabel*>(object);
    if (className != QLatin1String("QLabel") || !l || !l->property(ReadAsShown).toBool()) return nullptr;
    return new LabelAccessible(l);
}

} // namespace

void readAsShown(QLabel* label) {
    static const bool installed = (QAccessible::installFactory(labelFactory), true);
    (void)installed;
    label->setProperty(ReadAsShown, true);
    // A reading made before this one is dropped, so the next query makes ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
    if (made && !dynamic_cast<LabelAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void AppShell::nameUnnamedControls() {
    for (const Caption& c : captions) {
        auto* caption = f.findChild<QLabel*>(QLatin1String(c.caption));
        auto* control = f.findChild<QWidget*>(QLatin1String(c.control));
        if (caption && control) caption->setBuddy(control);
    }
    for (const auto& [control, name] : names)
        if (auto* w = f.findChild<QWidget*>(QLatin1String(control)))
            w->setAccessibleName(QLatin1String(name));

    for (QWidget* w : f.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Plain panels only group; Qt's own inner parts are named by Qt.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
            w->metaObject() == &QFrame::staticMetaObject || w->metaObject() == &QWidget::staticMetaObject)
            continue;
        if (w->property(ReadAsShown).toBool() || !w->accessibleName().isEmpty()) continue;
        // Buttons and check boxes do not take their name from the caption beside them themselves.
        const QLabel* caption = captionOf(w);
        if (caption && qobject_cast<QAbstractButton*>(w)) {
            w->setAccessibleName(plain(caption));
            continue;
        }
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface && !iface->text(QAccessible::Name).isEmpty()) continue; // e.g. fields read their caption
        w->setAccessibleName(caption ? plain(caption) : w->toolTip().isEmpty() ? name : w->toolTip());
    }
}

} // namespace lx
