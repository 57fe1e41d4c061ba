// The controls of the two slot panels and the list's context menu.
#include "app/artwork.h"
#include "app/form1.h"
#include "app/widgets.h"
#include "slots/slots.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

namespace lx {

namespace {
// Text colour for every label this file makes, captions and values alike.
const QColor Text(0xFC, 0xFC, 0xFC);

// Makes an empty value label at x 124, 16 high and left-aligned, on the caption's row; its text is
// filled in later through the label found by the same name.
QLabel* valueLabel(QWidget* parent, const QByteArray& name, int y, int w) {
    auto* l = makeLabel(parent, name.constData(), 124, y, w, 16, QString(), Text, 13);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}
} // namespace

// Runs the same build twice, first for the primary slot with suffix "001" and then for the
// secondary with "002". Captions and buttons take their names from the primary or secondary
// column, and the other controls from the suffix.
void Slots::buildPanels() {
    for (const bool isPrimary : {true, false}) {
        const char* suffix = isPrimary ? "001" : "002";
        // Appends this pass's suffix, so "LabelShowType" becomes "LabelShowType002" on the
        // secondary pass.
        auto n = [&](const char* stem) { return QByteArray(stem) + suffix; };
        QWidget* slot = f.control(isPrimary ? "Controls001" : "Controls002");

        struct Fixed {
            const char* primary;
            const char* secondary;
            int y, w;
            const char* text;
            const char* value;
        };
        // Rows are 22 apart (y 32, 54, 76), with the caption at x 10 and its value label at x 124,
        // where valueLabel places it.
        const Fixed fixed[] = {{"Label23", "Label25", 32, 124, "Number of slides:", "LabelSlideTotalNum"},
                               {"Label24", "Label26", 54, 124, "ShowType:", "LabelShowType"},
                               {"Label7", "Label27", 76, 92, "Current slide:", "LabelCurrentslide"}};
        for (const Fixed& row : fixed) {
            makeLabel(slot, isPrimary ? row.primary : row.secondary, 10, row.y, row.w, 16,
                      QLatin1String(row.text), Text, 13)
                ->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
            // Compares the texts rather than the pointers. Only the secondary slot's slide total
            // gets 135; every other value label gets 119.
            const bool wide = !isPrimary && QLatin1String(row.value) == QLatin1String("LabelSlideTotalNum");
            valueLabel(slot, n(row.value), row.y, wide ? 135 : 119);
        }

        // These controls are looked up by their suffixed names, so they must already exist when
        // this runs.
        f.control<QLabel>(n("SlideShowImage").constData())->setPixmap(art::picture(art::ShowRunning));
        auto* chooser = f.control<QLabel>(n("ChooseMonitorLabel").constData());
        QFont underlined = chooser->font();
        underlined.setUnderline(true);
        chooser->setFont(underlined);
        chooser->setToolTip(
            QStringLiteral("Unfortunately the API will not allow me to find out on which monitor "
                           "a fullscren show is running, so you need to tell me here..."));
        f.control(n("MonitorListBox").constData())
            ->setToolTip(
                QStringLiteral("Unfortunately the API will not allow me set the monitor. That setting "
                               "is for PowerPoint as a whole, not for an individual presentation."));

        // The button strip sits 329 down inside the slot and is 26 high. Each button is placed 3
        // down inside it and is 20 high, which leaves 3 below.
        auto* strip =
            makePanel(slot, n("ControlPanel").constData(), 3, 329, 541, 26, QColor(0x35, 0x35, 0x35));
        struct Button {
            const char* primary;
            const char* secondary;
            int x;
            const char* caption;
            const char* hint;
        };
        // Buttons are placed left to right at x 3, 187, 261 and 335. Only the deactivate hint
        // differs between the two slots.
        const Button buttons[] = {
            {"SRColorButton11", "SRColorButton8", 3, "Deactivate",
             isPrimary ? "Deactivate the primary presentation" : "Deactivate the secondary presentation"},
            {"SRColorButton7", "SRColorButton9", 187, "<", "Previous slide"},
            {"SlideToggle001", "SlideToggle002", 261, "Show", "Slide show on/off"},
            {"SRColorButton2", "SRColorButton10", 335, ">", "Next slide"}};
        for (const Button& b : buttons) {
            // The primary slot's deactivate button is narrower than the others.
            const int w = isPrimary && b.x == 3 ? 55 : 71;
            new ColorButton(strip, isPrimary ? b.primary : b.secondary, b.x, 3, w, 20,
                            QLatin1String(b.caption), ColorButton::Border::Red, QLatin1String(b.hint));
        }
    }

    // The menu is parented to the list. Each action gets an object name that connectControls later
    // looks up to connect its handler.
    auto* menu = new QMenu(list());
    menu->setObjectName(QStringLiteral("PopupMenu2"));
    auto add = [&](const char* name, const char* caption) {
        QAction* a = menu->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    add("Makeprimary1", "Make primary");
    add("Makescondary1", "Make secondary");
    menu->addSeparator()->setObjectName(QStringLiteral("N2"));
    add("Close1", "Close");
}

// Must run after buildPanels, because the names looked up here are the buttons and actions made
// there. Each handler runs through f.handler.
void Slots::connectControls() {
    // Shared by all buttons: binds a Slots member function to the named button's clicked signal
    // through a small lambda.
    auto onClick = [this](const char* name, void (Slots::*h)()) {
        connect(f.control<QPushButton>(name), &QPushButton::clicked, this,
                f.handler([this, h] { (this->*h)(); }));
    };
    onClick("SwapButton", &Slots::SwapButtonClick);
    onClick("SRColorButton11", &Slots::SRColorButton11Click);
    onClick("SRColorButton8", &Slots::SRColorButton8Click);
    onClick("SRColorButton7", &Slots::SRColorButton7Click);
    onClick("SRColorButton2", &Slots::SRColorButton2Click);
    onClick("SRColorButton9", &Slots::SRColorButton9Click);
    onClick("SRColorButton10", &Slots::SRColorButton10Click);
    onClick("SlideToggle001", &Slots::SlideToggle001Click);
    onClick("SlideToggle002", &Slots::SlideToggle002Click);

    auto onAction = [this](const char* name, void (Slots::*h)()) {
        connect(f.control<QAction>(name), &QAction::triggered, this, f.handler([this, h] { (this->*h)(); }));
    };
    onAction("Makeprimary1", &Slots::Makeprimary1Click);
    onAction("Makescondary1", &Slots::Makescondary1Click);
    onAction("Close1", &Slots::Close1Click);
}

} // namespace lx
