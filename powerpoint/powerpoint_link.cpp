/*
 * Builds the presentation band's status widgets inside Panel21 and provides the start-up steps the
 * main window runs on them. The constructor creates the controls first, then the
 * CheckPowerPointTimer watcher with a 1000 ms period, whose ticks go through the form's handler to
 * CheckPowerPointTimerTimer. The event component is held through a raw pointer but parented to the
 * form; destroyEventComponent deletes it and nulls the pointer so that createEventComponent can
 * make a new one.
 */
#include "powerpoint/powerpoint_link.h"

#include "app/artwork.h"
#include "app/form1.h"
#include "app/widgets.h"
#include "platform/interval_timer.h"
#include "powerpoint/powerpoint_application.h"
#include "powerpoint/presentation_list.h"

#include <QListWidget>

namespace lx {

PowerPointLink::PowerPointLink(Form1& form) : QObject(&form), f(form) {
    buildControls();
    CheckPowerPointTimer = new IntervalTimer(&f, QStringLiteral("CheckPowerPointTimer"), 1000, true);
    CheckPowerPointTimer->onTimer = f.handler([this] { CheckPowerPointTimerTimer(); });
}

PowerPointLink::~PowerPointLink() = default;

void PowerPointLink::buildControls() {
    auto* band = f.control("Panel21");

    Pptimage = new QLabel(band);
    Pptimage->setObjectName(QStringLiteral("Pptimage"));
    // The artwork is scaled to fill the 66×66 label, whatever its own size.
    Pptimage->setGeometry(13, 9, 66, 66);
    Pptimage->setScaledContents(true);
    Pptimage->setPixmap(art::picture(art::Pptimage));

    Label1 = makeLabel(band, "Label1", 0, 78, 86, 56, QStringLiteral("Waiting for PowerPoint"),
                       QColor(0xFF, 0x00, 0x00));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    File_opened = new QLabel(band);
    File_opened->setObjectName(QStringLiteral("File_opened"));
    File_opened->setGeometry(109, 16, 66, 66);
    File_opened->setScaledContents(true);
    File_opened->setPixmap(art::picture(art::FileOpened));

    Label17 = makeLabel(band, "Label17", 109, 87, 66, 29, QString());
    Label17->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label17->setWordWrap(true);

    Label33 = makeLabel(
        band, "Label33", 208, 3, 121, 156,
        QStringLiteral(
            "Open presentations in the PowerPont window or drag *.ppt* files from explorer over here..."),
        QColor(0xC0, 0xC0, 0xC0));
    Label33->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label33->setWordWrap(true);

    // The doubled ampersand of the original caption shows as one; a label without a buddy shows it as is.
    PPTListboxLabel =
        makeLabel(band, "PPTListboxLabel", 1013, 0, 137, 156,
                  QStringLiteral("Right click in the PowerPoint list on the left for actions - or "
                                 "drag & drop ppt items down to the 2 panels below."),
                  QColor(0xC0, 0xC0, 0xC0));
    PPTListboxLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PPTListboxLabel->setWordWrap(true);

    // PPTListbox already exists on the form and is not created here; only its delegate and looks
    // are set up.
    PPTListbox = f.control<QListWidget>("PPTListbox");
    setUpPresentationList(*PPTListbox, *this);
}

void PowerPointLink::attachAtStart() {
    try {
        // A running instance is preferred, and a new one is created only when none can be got;
        // anything createObject throws is not caught here.
        f.PowerPointApp = f.platform.automation.getActiveObject(QStringLiteral("PowerPoint.Application"));
    } catch (const AutomationError&) {
        f.PowerPointApp = f.platform.automation.createObject(QStringLiteral("PowerPoint.Application"));
    }
}

void PowerPointLink::clearList() {
    PPTListbox->clear();
}

void PowerPointLink::createEventComponent() {
    // Creates the component only once; repeated calls keep the existing one.
    if (!events_) events_ = new PowerPointApplication(f);
}

void PowerPointLink::hideStatusAtStart() {
    Pptimage->hide();
    File_opened->hide();
    // File_opened was hidden just above, so this always hides Label17 as well.
    Label17->setVisible(!File_opened->isHidden());
}

void PowerPointLink::hideListAtStart() {
    PPTListbox->clear();
    PPTListbox->hide();
    PPTListboxLabel->hide();
}

void PowerPointLink::destroyEventComponent() {
    delete events_;
    events_ = nullptr;
}

} // namespace lx
