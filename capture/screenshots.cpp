#include "capture/screenshots.h"

#include "app/form1.h"

namespace lx {

Screenshots::Screenshots(Form1& form) : QObject(&form), f(form) {}
Screenshots::~Screenshots() = default;

void Screenshots::clearStatus() {}
void Screenshots::ScreenShotToFile() {}

} // namespace lx
