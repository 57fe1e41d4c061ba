#pragma once
// One running presentation program reached through the session bus. Calls go over the direct
// peer socket the program publishes when it has one, else through the bus to the program's unique
// name; either way the instance is fixed, so a restarted program is another DBusHost.
#include "platform/answer_gate.h"
#include "platform/automation.h"
#include "platform/dbus/peer_socket.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <memory>

namespace lx {

class DBusHost : public AutomationHost, public std::enable_shared_from_this<DBusHost> {
public:
    enum class Route { Auto, BusOnly };
    // `timeoutMs` bounds each call; the calls of one stretch of UI work share `budgetMs`.
    DBusHost(QDBusConnection bus, QString owner, Route route = Route::Auto, int timeoutMs = 1000,
             int budgetMs = 1000);

    Variant invoke(const QString& path, CallKind kind, const QString& member,
                   const QList<Variant>& args) override;
    // The unique bus name of the program: differs between two processes.
    QString instanceId() const override { return owner_; }
    bool answering() const override { return gate_.answering(); }
    const QDBusConnection& bus() const { return bus_; }
    // True when calls go over the direct socket.
    bool direct() { return direct(QDeadlineTimer(timeoutMs_)); }

private:
    bool direct(const QDeadlineTimer& deadline);
    Variant invokeWithin(const QDeadlineTimer& deadline, const QString& path, CallKind kind,
                         const QString& member, const QList<Variant>& args);
    Variant invokeOnBus(const QDeadlineTimer& deadline, const QString& path, CallKind kind,
                        const QString& member, const QList<Variant>& args);
    // One asynchronous Invoke of the Application's Version: the probe of the answer gate.
    void probe(std::function<void(bool)> done);
    Dispatch object(const QString& path);
    QDBusConnection bus_;
    QString owner_;
    Route route_;
    int timeoutMs_;
    bool asked_ = false;  // the peer address was asked for once
    QString peerAddress_; // empty: the program has none, use the bus
    PeerSocket peer_;
    AnswerGate gate_;
};

} // namespace lx
