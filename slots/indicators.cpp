// Two small pictures lit for 200 ms when a show moves to a new slide or a new build.
#include "app/form1.h"
#include "platform/interval_timer.h"
#include "slots/slots.h"

namespace lx {

// Setting the interval it already has leaves the countdown alone, so a second event while the
// picture is lit does not prolong it.
void Slots::PowerPointApplication1SlideShowNextSlide() {
    f.control("DaClick")->show();
    DaclickDisabler->setInterval(200);
}

void Slots::PowerPointApplication1SlideShowNextBuild() {
    f.control("Builder")->show();
    BuilderDisabler->setInterval(200);
}

void Slots::DaclickDisablerTimer() {
    DaclickDisabler->setInterval(0);
    f.control("DaClick")->hide();
}

void Slots::BuilderDisablerTimer() {
    BuilderDisabler->setInterval(0);
    f.control("Builder")->hide();
}

} // namespace lx
