#pragma once
// PowerPointApplication1: the component through which the presentation program's slide-show events
// reach the window. Owned by the main window; destroying it ends the subscription and leaves the
// program running.
#include "platform/automation.h"

#include <QObject>
#include <memory>

namespace lx {
class Form1;

class PowerPointApplication : public QObject, public AutomationEvents {
    Q_OBJECT
public:
    explicit PowerPointApplication(Form1& form);
    ~PowerPointApplication() override;

    // Subscribes to the attached instance (`PowerPointApp`; the running or a new one when none is
    // attached). Nothing happens while subscribed to that same instance; a different instance (the
    // program was started again) gets the subscription instead of the old one. Throws AutomationError.
    void Connect();
    bool connected() const { return subscription_ != nullptr; }
    // Identity of the instance the events come from; empty while not connected.
    const QString& connectedInstance() const { return instance_; }

    // AutomationEvents
    void SlideShowNextSlide() override;
    void SlideShowNextBuild() override;
    void SlideShowNextClick() override;

private:
    Form1& f;
    std::unique_ptr<EventSubscription> subscription_;
    QString instance_;
};

} // namespace lx
