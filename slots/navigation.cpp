// Stepping slide shows and starting or ending them. Every failure is swallowed: the presenter acts
// again, and the monitor shows the real state within a tick.
#include "app/form1.h"
#include "slots/slots.h"

#include <QPushButton>

namespace lx {

void Slots::stepActive(const char* member) {
    try {
        f.PowerPointApp.call(QStringLiteral("ActivePresentation.SlideShowWindow.View.") +
                             QLatin1String(member));
    } catch (const AutomationError&) {
    }
    // Every press also shows the program and runs the active show, after a successful step too.
    try {
        f.PowerPointApp.put(QStringLiteral("Visible"), true);
        f.PowerPointApp.call(QStringLiteral("ActivePresentation.SlideShowSettings.Run"));
    } catch (const AutomationError&) {
    }
}

void Slots::NextSlide() {
    stepActive("Next");
}

void Slots::PreviousSlide() {
    stepActive("Previous");
}

void Slots::stepSlot(const Dispatch& presentation, const char* member) {
    try {
        presentation.call(QStringLiteral("SlideShowWindow.View.") + QLatin1String(member));
    } catch (const AutomationError&) {
    }
}

void Slots::SRColorButton2Click() {
    stepSlot(f.PrimaryPresentation, "Next");
}

void Slots::SRColorButton7Click() {
    stepSlot(f.PrimaryPresentation, "Previous");
}

void Slots::SRColorButton10Click() {
    stepSlot(f.SecondaryPresentation, "Next");
}

void Slots::SRColorButton9Click() {
    stepSlot(f.SecondaryPresentation, "Previous");
}

void Slots::toggleShow(const SlotControls& s, const char* thumbnailTimer) {
    try {
        if (s.toggle->text() == QLatin1String("Show")) {
            s.presentation->call(QStringLiteral("SlideShowSettings.Run"));
            s.toggle->setText(QStringLiteral("Stop"));
            setThumbnailTimer(thumbnailTimer, true);
        } else {
            s.presentation->call(QStringLiteral("SlideShowWindow.View.Exit"));
            s.toggle->setText(QStringLiteral("Show"));
            setThumbnailTimer(thumbnailTimer, false);
        }
    } catch (const AutomationError&) {
    }
}

void Slots::SlideToggle001Click() {
    toggleShow(primary(), "ScreenShotTimer001");
}

void Slots::SlideToggle002Click() {
    toggleShow(secondary(), "ScreenShotTimer002");
}

} // namespace lx
