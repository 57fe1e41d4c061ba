#pragma once
// The objects the program exports on the session bus: the Application with its one generic
// late-bound call and its slide-show signals, and the test controls.
#include "automation_server/bus_test_controls.h"
#include "platform/automation.h"

#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>
#include <memory>

namespace lx::server {

class BusApplicationObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lecternix.Automation")
public:
    BusApplicationObject(AutomationHost& host, QObject* parent = nullptr);
    QString peerAddress;
    // The host as the owner of the references that arrive as arguments.
    std::shared_ptr<AutomationHost> host;

public Q_SLOTS:
    Q_SCRIPTABLE QDBusVariant Invoke(const QString& path, const QString& member, int kind,
                                     const QVariantList& args);
    // The direct socket's address ("unix:abstract=NAME"): calls there skip the bus daemon.
    Q_SCRIPTABLE QString PeerAddress() const { return peerAddress; }

Q_SIGNALS:
    Q_SCRIPTABLE void SlideShowNextSlide();
    Q_SCRIPTABLE void SlideShowNextBuild();
    Q_SCRIPTABLE void SlideShowNextClick();
};

class BusTestObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lecternix.SlideHost.Test")
public:
    BusTestObject(BusTestControls& controls, QObject* parent = nullptr) : QObject(parent), c_(controls) {}

public Q_SLOTS:
    Q_SCRIPTABLE void SetVersion(const QString& version) { c_.setVersion(version); }
    Q_SCRIPTABLE void SetBusy(bool busy) { c_.setBusy(busy); }
    Q_SCRIPTABLE void SetDelay(int ms) { c_.setDelayMs(ms); }
    Q_SCRIPTABLE void Quit() { c_.quit(); }

private:
    BusTestControls& c_;
};

// Runs one call on the host: the reply frame or error frame for the direct socket.
QByteArray answerFrame(AutomationHost& host, const std::shared_ptr<AutomationHost>& owner,
                       const QByteArray& body);

} // namespace lx::server
