// The info panel shown at start: a hint about the companion tool.
#include "app/app_shell.h"
#include "app/artwork.h"
#include "app/companion.h"
#include "app/form1.h"
#include "app/settings.h"
#include "app/widgets.h"

#include <QCheckBox>
#include <algorithm>

namespace lx {

// Fills the body Panel24 with the hint, a link and a picture that both open the companion's page,
// the "don't show again" box with its caption, and an OK button. The shell's event filter watches
// the link, the picture and the body.
void AppShell::buildInfoPanel() {
    auto* body = f.control("Panel24");
    const QColor text(0xFC, 0xFC, 0xFC);

    auto* hint =
        makeLabel(body, "Label20", 21, 15, 468, 54,
                  QStringLiteral("Are you aware of Lensmith? A tool to fine tune your camera settings and "
                                 "save and restore them from profiles. Supports auto-load, hotkeys, stream "
                                 "deck and much more..."),
                  text, 15);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* link = makeLabel(body, "Label32", 21, 95, 198, 23, QStringLiteral("Check out Lensmith now"),
                           QColor(0x00, 0xFF, 0xFF), 19);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    // Sized to its text, as the design's auto-sized label is, so no letter is cut off.
    link->resize(std::max(link->width(), link->sizeHint().width()), link->height());
    link->setAutoFillBackground(true);
    QPalette pal = link->palette();
    pal.setColor(QPalette::Window, QColor(0x01, 0x60, 0xFE));
    link->setPalette(pal);

    auto* image = new QLabel(body);
    image->setObjectName(QStringLiteral("Image6"));
    image->setGeometry(384, 66, 105, 143);
    image->setPixmap(art::picture(art::Info));
    image->setScaledContents(true);
    image->setAccessibleName(QStringLiteral("Lensmith, open its web page"));
    // Each of the two gets a hand cursor, the shell's event filter, and an onClick_ entry mapping
    // it to Label32Click.
    for (QLabel* l : {link, image}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        onClick_[l] = &AppShell::Label32Click;
    }

    // The check box already exists; only its look and accessible name are set here, and its
    // caption is a separate label beside it.
    auto* never = f.control<QCheckBox>("NoInitMessageCheckBox");
    never->setAccessibleName(QStringLiteral("Don't show this hint again"));
    never->setCursor(Qt::PointingHandCursor);
    QPalette box = never->palette();
    box.setColor(QPalette::Base, QColor(0x4C, 0x4C, 0x4C)); // stands out on the panel's dark body
    never->setPalette(box);
    makeLabel(body, "Label31", 45, 232, 147, 16, QStringLiteral("Don't show this hint again"), text, 13);

    auto* ok = new ColorButton(body, "SRColorButton3", 368, 230, 120, 28, QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, f.handler([this] { SRColorButton3Click(); }));
    body->installEventFilter(this);
}

void AppShell::showInfoPanelAtStart() {
    auto* info = f.control("InfoPanel");
    // This reads the box that Readini sets from InitialInfo, so it reflects the file only once
    // Readini has run.
    info->setVisible(!f.control<QCheckBox>("NoInitMessageCheckBox")->isChecked());
    info->raise();
    // The keyboard starts at "OK", so Return confirms and Esc dismisses.
    if (info->isVisibleTo(&f)) f.control("SRColorButton3")->setFocus(Qt::OtherFocusReason);
}

void AppShell::SRColorButton3Click() {
    // A failed write is reported and leaves the panel up.
    f.settings->Writeini();
    f.control("InfoPanel")->hide();
}

// Returns whether the key was consumed. Return and Enter save as OK does, while Esc hides the
// panel without writing the settings; any other key passes on.
bool AppShell::InfoPanelKeyPress(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SRColorButton3Click();
        return true;
    case Qt::Key_Escape:
        f.control("InfoPanel")->hide();
        return true;
    default:
        return false;
    }
}

void AppShell::Label32Click() {
    // Opens CompanionWebAddress through the platform's shell service.
    f.platform.shell.open(QLatin1String(CompanionWebAddress));
}

} // namespace lx
