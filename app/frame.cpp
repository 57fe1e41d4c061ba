/*
 * Builds the main window's fixed layout: a 1168 by 798 client inside a frameless scroll area, with
 * panels placed at absolute positions for the title strip, the presentation band, two slot areas
 * with the swap button between them, three settings sections and a hidden info panel. Subsystems
 * later find these controls by object name, so the names here are what they depend on.
 * sharedControls adds the controls that several subsystems read or write, and a few never-seen
 * controls come last.
 */
#include "app/frame.h"

#include "app/form1.h"
#include "app/widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSlider>

namespace lx {

namespace {
// Back matches the dark scheme's Window colour and Band its AlternateBase, so panels blend with
// the palette.
const QColor Band(0x28, 0x28, 0x28);
const QColor Back(0x3A, 0x3A, 0x3A);
const QColor Bar(0x46, 0x46, 0x46);
const QColor Header(0xFC, 0xFC, 0xFC);

// A section of the settings band: header bar, body and footer bar inside `frame`.
void section(QWidget* frame, int w, const char* header, const char* headerLabel, const QString& title,
             const char* body, int bodyH, const QColor& bodyColour, const char* footer) {
    // Header at y 3 and 26 high, body from y 29, footer fixed at y 163 and raised above the body.
    // The Hotkeys body of 141 ends at 170, so the footer covers its last 7 pixels; the other
    // sections' 134 ends exactly at 163.
    auto* h = makePanel(frame, header, 3, 3, w, 26, Bar);
    makeLabel(h, headerLabel, 8, 0, w - 16, 26, title, Header, 13)
        ->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    makePanel(frame, body, 3, 29, w, bodyH, bodyColour);
    makePanel(frame, footer, 3, 163, w, 26, Bar)->raise();
}
// Returns the same pointer with its own type, so callers can chain type-specific calls such as
// setAlignment.
template <class T> T* named(T* w, const char* name, int x, int y, int width, int height) {
    w->setObjectName(QLatin1String(name));
    w->setGeometry(x, y, width, height);
    return w;
}

// Controls that more than one subsystem reads or writes. Their owners give them behaviour and finish
// their looks; they exist from the start so every subsystem can rely on them.
void sharedControls(Form1& f) {
    auto* band = f.control("Panel21");
    named(new QLabel(band), "DaClick", 102, 115, 30, 24)->setScaledContents(true);
    named(new QLabel(band), "Builder", 135, 115, 30, 24)->setScaledContents(true);
    named(new QListWidget(band), "PPTListbox", 340, 3, 660, 156);

    // Builds both slots from one body: "001" goes into Controls001 as the primary slot and "002"
    // into Controls002. Only the bar names (Panel22, Panel13) and the name colours (orange for the
    // primary, yellow for the secondary) differ by hand.
    for (const char* suffix : {"001", "002"}) {
        const bool primary = QLatin1String(suffix) == QLatin1String("001");
        auto* slot = f.control(primary ? "Controls001" : "Controls002");
        auto* bar = makePanel(slot, primary ? "Panel22" : "Panel13", 0, 0, 547, 26, QColor(0x5F, 0x5F, 0x5F));
        // n("Labelname") gives "Labelname001". The temporary it returns lives until the end of the
        // statement, which is long enough for constData to be used in that call.
        auto n = [&](const char* stem) { return QByteArray(stem) + suffix; };
        auto* name = makeLabel(bar, n("Labelname").constData(), 8, 3, 531, 20, QString(),
                               primary ? QColor(0xFF, 0x80, 0x00) : QColor(0xFF, 0xFF, 0x00), 16);
        name->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        named(new QCheckBox(slot), primary ? "CheckBox1" : "CheckBox2", 10, 98, 17, 17);
        makeLabel(slot, primary ? "Label34" : "Label35", 27, 98, 92, 16, QStringLiteral("Show thumbnail"));
        named(new QLabel(slot), n("SlideShowImage").constData(), 10, 138, 66, 66)->setScaledContents(true);
        named(new QLabel(slot), n("PowerPointShot").constData(), 173, 109, 356, 200)->setScaledContents(true);
        makeLabel(slot, n("ChooseMonitorLabel").constData(), 10, 211, 95, 16,
                  QStringLiteral("Choose monitor:"));
        named(new QListWidget(slot), n("MonitorListBox").constData(), 10, 228, 145, 72);
    }

    auto* resizeHeader = f.control("Panel10");
    named(new QCheckBox(QStringLiteral("Start with resizing"), resizeHeader), "EnableResizingAtStart", 120, 4,
          17, 17);
    auto* resizeBody = f.control("Panel1");
    new ColorButton(resizeBody, "Button3", 128, 4, 120, 19, QStringLiteral("Auto resize is OFF"));
    named(new QLineEdit(QStringLiteral("0"), resizeBody), "Edit1", 155, 88, 66, 19)
        ->setAlignment(Qt::AlignCenter);
    named(new QLineEdit(QStringLiteral("0"), resizeBody), "Edit2", 155, 109, 66, 19)
        ->setAlignment(Qt::AlignCenter);

    auto* shotBody = f.control("Panel16");
    named(new QLineEdit(shotBody), "Filedir", 128, 48, 120, 21);
    auto* slider = named(new QSlider(Qt::Horizontal, f.control("Panel9")), "TrackBar1", 125, 106, 130, 40);
    // Ten positions, 0 to 9.
    slider->setRange(0, 9);
    makeLabel(f.control("Panel18"), "Label14", 30, 3, 456, 20, QString(), QColor(0x80, 0xFF, 0xFF))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    named(new QCheckBox(f.control("Panel24")), "NoInitMessageCheckBox", 24, 232, 14, 17);
    // The unsaved markers start hidden; FormCloseQuery reads their visibility to decide whether to
    // ask before exiting.
    for (auto [footer, marker] :
         {std::pair{"Panel11", "Image1"}, {"Panel12", "Image2"}, {"Panel18", "Image4"}}) {
        auto* m = named(new QLabel(f.control(footer)), marker, 4, 4, 18, 18);
        m->setScaledContents(true);
        m->setCursor(Qt::PointingHandCursor);
        m->hide();
    }
}
} // namespace

void buildFrame(Form1& form) {
    auto* client = new QWidget(&form);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Back);
    client->setPalette(pal);
    client->setFont(tahoma(11));
    // The client's fixed size matches the window's fixed size, so the scroll area shows the whole
    // layout without scrolling.
    client->setFixedSize(1168, 798);
    // On a screen smaller than the fixed layout the window shrinks and the layout scrolls.
    auto* scroller = new QScrollArea(&form);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus); // the controls inside take the focus and scroll into view
    scroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroller->setPalette(pal);
    scroller->setWidget(client);
    scroller->resize(client->size()); // the window's size until the screen asks for less
    form.setCentralWidget(scroller);

    // Title strip.
    makePanel(client, "TitleBarPanel1", 0, 0, 1168, 30, QColor(0x2B, 0x2B, 0x2B));

    // Presentation band.
    auto* p20 = makePanel(client, "Panel20", 3, 33, 1162, 168, Band);
    // Inset by 3 pixels on every side: 1162 minus 6 gives 1156 and 168 minus 6 gives 162.
    makePanel(p20, "Panel21", 3, 3, 1156, 162, Band);

    // Slot area.
    auto* p2 = makePanel(client, "Panel2", 0, 204, 1168, 396, Back);
    auto* p3 = makePanel(p2, "Panel3", 3, 3, 1162, 26, Bar);
    makeLabel(p3, "Label18", 8, 3, 593, 20, QStringLiteral("Primary presentation:"), Header, 13);
    makeLabel(p3, "Label21", 617, 3, 606, 20, QStringLiteral("Secondary presentation:"), Header, 13);
    auto* p19 = makePanel(p2, "Panel19", 6, 35, 547, 358, QColor(0x31, 0x31, 0x31));
    makePanel(p19, "Controls001", 0, 0, 547, 358, Bar);
    // Panel19 ends at x 553 and Panel23 starts at 616; the button spans 557 to 612, leaving 4
    // pixels on each side.
    new ColorButton(p2, "SwapButton", 557, 185, 55, 48, QStringLiteral("< Swap >"),
                    ColorButton::Border::Black, QStringLiteral("Swap primary and secondary presentation"));
    auto* p23 = makePanel(p2, "Panel23", 616, 35, 547, 358, QColor(0x31, 0x31, 0x31));
    makePanel(p23, "Controls002", 0, 0, 547, 358, Bar);

    // Settings band: Hotkeys, Automatic resizing, Screenshots.
    auto* p4 = makePanel(client, "Panel4", 0, 600, 1168, 198, Back);
    auto* p7 = makePanel(p4, "Panel7", 3, 3, 393, 192, Back);
    section(p7, 387, "Panel6", "Label8", QStringLiteral("Hotkeys"), "Panel5", 141, Band, "Panel11");
    auto* p8 = makePanel(p4, "Panel8", 402, 3, 263, 192, Back);
    section(p8, 257, "Panel10", "Label12", QStringLiteral("Automatic resizing"), "Panel1", 134, Band,
            "Panel12");
    // Starts at x 668 and is 500 wide, ending at 1168, flush with the right edge.
    auto* p9 = makePanel(p4, "Panel9", 668, 0, 500, 198, QColor(0x1F, 0x1F, 0x1F));
    auto* p14 = makePanel(p9, "Panel14", 0, 0, 500, 198, Back);
    auto* p15 = makePanel(p14, "Panel15", 3, 3, 494, 192, Back);
    section(p15, 488, "Panel17", "Label16", QStringLiteral("Screenshots"), "Panel16", 134,
            QColor(0x1F, 0x1F, 0x1F), "Panel18");

    // Info panel, above everything else.
    auto* info = makePanel(client, "InfoPanel", 298, 239, 521, 281, QColor(0xFF, 0x9D, 0x9D));
    // Panel24 is made here, before sharedControls, because that function puts
    // NoInitMessageCheckBox inside it.
    makePanel(info, "Panel24", 3, 3, 515, 275, Band);
    info->hide();

    // Must run after every panel exists: it looks them up with control(), which aborts in debug
    // builds when a name is missing.
    sharedControls(form);

    // Controls that are never seen.
    auto* sink = new QLineEdit(client);
    sink->setObjectName(QStringLiteral("Edit3"));
    // Placed at x 1308, beyond the 1168-wide client, so it is never seen. It stays shown rather
    // than hidden because a hidden widget cannot take the focus.
    sink->setGeometry(1308, 251, 121, 21);
    sink->setFocusPolicy(Qt::ClickFocus); // never reached by Tab
    sink->setAccessibleName(QStringLiteral("Focus sink"));
    auto* hook = new QCheckBox(QStringLiteral("Hook active"), client);
    hook->setObjectName(QStringLiteral("Controlpptx"));
    // Disabled and hidden, so the user can never change it.
    hook->setEnabled(false);
    hook->hide();
    auto* save = new ColorButton(client, "Button5", 0, 0, 75, 25, QStringLiteral("Save"));
    save->hide();
}

} // namespace lx
