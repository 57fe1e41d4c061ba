/*
 * Relays the presentation program's slide-show events to the window's slot handlers and keeps one
 * event subscription tied to the instance it came from. Connect compares the attached instance's
 * identity with the one recorded at subscription, so repeated calls do nothing and a restarted
 * program gets a fresh subscription.
 */
#include "powerpoint/powerpoint_application.h"

#include "app/form1.h"
#include "slots/slots.h"

namespace lx {

namespace {
const QString ProgId = QStringLiteral("PowerPoint.Application");
}

PowerPointApplication::PowerPointApplication(Form1& form) : QObject(&form), f(form) {
    setObjectName(QStringLiteral("PowerPointApplication1"));
}

PowerPointApplication::~PowerPointApplication() = default;

void PowerPointApplication::Connect() {
    Dispatch app = f.PowerPointApp;
    // Returns early when subscribed and either nothing is attached, which keeps the current
    // subscription, or the attached instance is the recorded one.
    if (subscription_ && (app.isNull() || app.host()->instanceId() == instance_)) return;
    if (app.isNull()) {
        try {
            app = f.platform.automation.getActiveObject(ProgId);
        } catch (const AutomationError&) {
            app = f.platform.automation.createObject(ProgId);
        }
    }
    // The old instance may be gone; its subscription ends before the new one starts.
    subscription_.reset();
    // Cleared before subscribing so that a subscribe that throws or returns nothing leaves
    // instance_ empty, in step with connected() being false.
    instance_.clear();
    subscription_ = f.platform.automation.subscribe(app, *this);
    if (subscription_) instance_ = app.host()->instanceId();
}

void PowerPointApplication::SlideShowNextSlide() {
    f.guarded([this] { f.slots->PowerPointApplication1SlideShowNextSlide(); });
}

void PowerPointApplication::SlideShowNextBuild() {
    f.guarded([this] { f.slots->PowerPointApplication1SlideShowNextBuild(); });
}

// Handled without effect.
void PowerPointApplication::SlideShowNextClick() {}

} // namespace lx
