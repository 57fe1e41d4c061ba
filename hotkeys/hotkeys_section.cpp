// The Hotkeys section body: picture, toggle, labels and the seven editors.
#include "app/artwork.h"
#include "app/form1.h"
#include "app/settings.h"
#include "app/widgets.h"
#include "hotkeys/hotkey_edit.h"
#include "hotkeys/hotkeys.h"

namespace lx {

namespace {
const QColor Text(0xFE, 0xFE, 0xFE);
const QString NextHint =
    QStringLiteral("Enter a hotkey combination you wish to use for \"next slide\" - you can "
                   "also use Ctrl and Alt key combinations");
const QString PrevHint =
    QStringLiteral("Enter a hotkey combination you wish to use for \"previous slide\" - you can "
                   "also use Ctrl and Alt key combinations");
} // namespace

// Builds everything inside the control named Panel5: a hidden picture, the toggle, the labels and
// the seven editors. It fills editors_ in id order, so editor(id) can find each one.
void Hotkeys::buildSection() {
    QWidget* body = f.control("Panel5");
    auto* spy = new QLabel(body);
    spy->setObjectName(QStringLiteral("Spy"));
    spy->setGeometry(8, 3, 100, 54);
    spy->setScaledContents(true);
    spy->setPixmap(art::picture(art::Spy));
    spy->setAccessibleName(QStringLiteral("Hotkeys are being intercepted"));
    // The picture is created hidden. Nothing in this method shows it.
    spy->hide();

    auto* toggle = new ColorButton(body, "Button4", 128, 4, 120, 19, QStringLiteral("Hotkeys are active"),
                                   ColorButton::Border::Red, QStringLiteral("Toggle hotkey interception"));
    // A click on the toggle goes through f.handler to Button4Click.
    connect(toggle, &QPushButton::clicked, this, f.handler([this] { Button4Click(); }));

    auto* l30 = makeLabel(body, "Label30", 264, 3, 114, 26,
                          QStringLiteral("< --To change hotkeys, < -- disable them 1st"), Text, 11);
    // Wrapping lets the two-part prompt fit the 114 by 26 label.
    l30->setWordWrap(true);
    makeLabel(body, "Label9", 128, 42, 88, 16, QStringLiteral("Screenshot key"), Text);
    makeLabel(body, "Label29", 1, 70, 88, 16, QStringLiteral("PowerPoint(s)"), Text);
    makeLabel(body, "Label19", 90, 69, 60, 16, QStringLiteral("Active"), Text)
        ->setToolTip(QStringLiteral(
            "These hotkeys wil be routed to the currently active PPT. If only one is open, then "
            "that's the one. Otherwise the one in the foreground"));
    makeLabel(body, "Label22", 192, 69, 60, 16, QStringLiteral("Primary"), Text)
        ->setToolTip(
            QStringLiteral("No matter which PPT is in the foreground: these keys will always handle the "
                           "primary ppt"));
    makeLabel(body, "Label28", 292, 69, 70, 16, QStringLiteral("Secondary"), Text)
        ->setToolTip(
            QStringLiteral("No matter which PPT is in the foreground: these keys will always handle the "
                           "secondary ppt"));
    makeLabel(body, "Label3", 1, 90, 86, 16, QStringLiteral("Next Slide"), Text);
    makeLabel(body, "Label4", 1, 109, 86, 16, QStringLiteral("Previous Slide"), Text);

    // Each entry gives an editor's object name, its position and its tooltip hint. The hint is a
    // pointer to a string that lives as long as the program, so nothing is copied per entry.
    struct Place {
        const char* name;
        int x, y;
        const QString* hint;
    };
    static const QString ShotHint =
        QStringLiteral("Enter a hotkey combination you wish to use to make a screenshot - "
                       "you can also use Ctrl and Alt key combinations");
    // The columns at x 89, 189 and 289 sit under the Active, Primary and Secondary labels. Ids 1,
    // 4 and 6 are the next-slide row, and ids 2, 5 and 7 the previous-slide row. Id 3 sits beside
    // the Screenshot key label.
    const Place places[7] = {{"HotKey1", 89, 85, &NextHint},   {"HotKey2", 89, 106, &PrevHint},
                             {"HotKey3", 218, 41, &ShotHint},  {"HotKey4", 189, 85, &NextHint},
                             {"HotKey5", 189, 106, &PrevHint}, {"HotKey6", 289, 85, &NextHint},
                             {"HotKey7", 289, 106, &PrevHint}};
    for (int i = 0; i < 7; ++i) {
        const Place& p = places[i];
        auto* e = new HotkeyEdit(body, p.name, p.x, p.y, 97, 19, *p.hint);
        // Slot i holds id i+1. For example, editor(4) reads slot 3, which is HotKey4.
        editors_[std::size_t(i)] = e;
        const int id = i + 1;
        // Only the three next-slide editors are set to refuse Shift. The others get false.
        e->setRefusesShift(id == 1 || id == 4 || id == 6);
        // HotKey1Change serves the next-slide editors, HotKey2Change the previous-slide ones.
        connect(e, &HotkeyEdit::userChanged, this, f.handler([this, id] {
            // The id is captured by value, so each connection keeps its own editor's id. For
            // example, HotKey5 has id 5 and falls through to HotKey2Change.
            if (id == 3)
                f.settings->HotKey3Change();
            else if (id == 1 || id == 4 || id == 6)
                f.settings->HotKey1Change();
            else
                f.settings->HotKey2Change();
        }));
    }
}

} // namespace lx
