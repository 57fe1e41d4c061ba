#include "powerpoint/powerpoint_link.h"

#include "app/form1.h"

namespace lx {

PowerPointLink::PowerPointLink(Form1& form) : QObject(&form), f(form) {}
PowerPointLink::~PowerPointLink() = default;

void PowerPointLink::attachAtStart() {
    try {
        f.PowerPointApp = f.platform.automation.getActiveObject(QStringLiteral("PowerPoint.Application"));
    } catch (const AutomationError&) {
        f.PowerPointApp = f.platform.automation.createObject(QStringLiteral("PowerPoint.Application"));
    }
}
void PowerPointLink::clearList() {}
void PowerPointLink::createEventComponent() {}
void PowerPointLink::hideStatusAtStart() {}
void PowerPointLink::hideListAtStart() {}
void PowerPointLink::destroyEventComponent() {}
void PowerPointLink::CheckPowerPointTimerTimer() {}
void PowerPointLink::dropFiles(const QStringList&) {}
void PowerPointLink::AddFile(const QString&) {}
bool PowerPointLink::IsSupportedFileType(const QString&) {
    return false;
}

} // namespace lx
