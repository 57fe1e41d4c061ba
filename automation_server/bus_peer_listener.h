#pragma once
// The direct socket: clients of this user that found the program on the bus call here without the
// bus daemon in between. Each request frame is answered by one reply frame, in order.
#include "platform/automation.h"

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace lx::server {

class BusPeerListener : public QObject {
    Q_OBJECT
public:
    BusPeerListener(AutomationHost& host, QObject* parent = nullptr);
    ~BusPeerListener() override;
    // Listens on a fresh abstract unix socket name; false when the socket cannot be opened.
    bool listen();
    // "unix:abstract=NAME", empty before listen().
    QString address() const { return address_; }

private:
    void accept();
    AutomationHost& host_;
    std::shared_ptr<AutomationHost> owner_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QString address_;
};

} // namespace lx::server
