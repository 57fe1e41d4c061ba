#include "slots/slots.h"

#include "app/form1.h"

namespace lx {

Slots::Slots(Form1& form) : QObject(&form), f(form) {}
Slots::~Slots() = default;

void Slots::hideIndicators() {}
void Slots::emptySlotsAtStart() {}
void Slots::primandsectimerTimer() {}
void Slots::NextSlide() {}
void Slots::PreviousSlide() {}
void Slots::SRColorButton2Click() {}
void Slots::SRColorButton7Click() {}
void Slots::SRColorButton10Click() {}
void Slots::SRColorButton9Click() {}
void Slots::PowerPointApplication1SlideShowNextSlide() {}
void Slots::PowerPointApplication1SlideShowNextBuild() {}

} // namespace lx
