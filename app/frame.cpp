#include "app/frame.h"

#include "app/form1.h"
#include "app/widgets.h"

#include <QCheckBox>
#include <QLineEdit>

namespace lx {

namespace {
const QColor Band(0x28, 0x28, 0x28);
const QColor Back(0x3A, 0x3A, 0x3A);
const QColor Bar(0x46, 0x46, 0x46);
const QColor Header(0xFC, 0xFC, 0xFC);

// A section of the settings band: header bar, body and footer bar inside `frame`.
void section(QWidget* frame, int w, const char* header, const char* headerLabel, const QString& title,
             const char* body, int bodyH, const QColor& bodyColour, const char* footer) {
    auto* h = makePanel(frame, header, 3, 3, w, 26, Bar);
    makeLabel(h, headerLabel, 8, 0, w - 16, 26, title, Header, 13)->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    makePanel(frame, body, 3, 29, w, bodyH, bodyColour);
    makePanel(frame, footer, 3, 163, w, 26, Bar)->raise();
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
    form.setCentralWidget(client);

    // Title strip.
    makePanel(client, "TitleBarPanel1", 0, 0, 1168, 30, QColor(0x2B, 0x2B, 0x2B));

    // Presentation band.
    auto* p20 = makePanel(client, "Panel20", 3, 33, 1162, 168, Band);
    makePanel(p20, "Panel21", 3, 3, 1156, 162, Band);

    // Slot area.
    auto* p2 = makePanel(client, "Panel2", 0, 204, 1168, 396, Back);
    auto* p3 = makePanel(p2, "Panel3", 3, 3, 1162, 26, Bar);
    makeLabel(p3, "Label18", 8, 3, 593, 20, QStringLiteral("Primary presentation:"), Header, 13);
    makeLabel(p3, "Label21", 617, 3, 606, 20, QStringLiteral("Secondary presentation:"), Header, 13);
    auto* p19 = makePanel(p2, "Panel19", 6, 35, 547, 358, QColor(0x31, 0x31, 0x31));
    makePanel(p19, "Controls001", 0, 0, 547, 358, Bar);
    auto* p23 = makePanel(p2, "Panel23", 616, 35, 547, 358, QColor(0x31, 0x31, 0x31));
    makePanel(p23, "Controls002", 0, 0, 547, 358, Bar);

    // Settings band: Hotkeys, Automatic resizing, Screenshots.
    auto* p4 = makePanel(client, "Panel4", 0, 600, 1168, 198, Back);
    auto* p7 = makePanel(p4, "Panel7", 3, 3, 393, 192, Back);
    section(p7, 387, "Panel6", "Label8", QStringLiteral("Hotkeys"), "Panel5", 141, Band, "Panel11");
    auto* p8 = makePanel(p4, "Panel8", 402, 3, 263, 192, Back);
    section(p8, 257, "Panel10", "Label12", QStringLiteral("Automatic resizing"), "Panel1", 134, Band, "Panel12");
    auto* p9 = makePanel(p4, "Panel9", 668, 0, 500, 198, QColor(0x1F, 0x1F, 0x1F));
    auto* p14 = makePanel(p9, "Panel14", 0, 0, 500, 198, Back);
    auto* p15 = makePanel(p14, "Panel15", 3, 3, 494, 192, Back);
    section(p15, 488, "Panel17", "Label16", QStringLiteral("Screenshots"), "Panel16", 134, QColor(0x1F, 0x1F, 0x1F),
            "Panel18");

    // Info panel, above everything else.
    auto* info = makePanel(client, "InfoPanel", 298, 239, 521, 281, QColor(0xFF, 0x9D, 0x9D));
    makePanel(info, "Panel24", 3, 3, 515, 275, Band);
    info->hide();

    // Controls that are never seen.
    auto* sink = new QLineEdit(client);
    sink->setObjectName(QStringLiteral("Edit3"));
    sink->setGeometry(1308, 251, 121, 21);
    sink->setAccessibleName(QStringLiteral("Focus sink"));
    auto* hook = new QCheckBox(QStringLiteral("Hook active"), client);
    hook->setObjectName(QStringLiteral("Controlpptx"));
    hook->setEnabled(false);
    hook->hide();
    auto* save = new ColorButton(client, "Button5", 0, 0, 75, 25, QStringLiteral("Save"));
    save->hide();
}

} // namespace lx
