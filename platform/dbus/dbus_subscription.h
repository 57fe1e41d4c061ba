#pragma once
// The slide-show signals of one program instance (its unique bus name), delivered to a sink on the
// thread this object lives on: the UI thread.
#include "platform/automation.h"

#include <QDBusConnection>
#include <QObject>

namespace lx {

class DBusSubscription : public QObject, public EventSubscription {
    Q_OBJECT
public:
    // Throws AutomationError when the bus refuses the subscription.
    DBusSubscription(QDBusConnection bus, QString owner, AutomationEvents& sink);
    ~DBusSubscription() override;

private Q_SLOTS:
    void nextSlide() { sink_.SlideShowNextSlide(); }
    void nextBuild() { sink_.SlideShowNextBuild(); }
    void nextClick() { sink_.SlideShowNextClick(); }

private:
    bool connectAll(bool on);
    QDBusConnection bus_;
    QString owner_;
    AutomationEvents& sink_;
};

} // namespace lx
