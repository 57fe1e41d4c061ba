#pragma once
// How automation values and calls travel between the companion and the presentation program:
// over the session bus (one generic late-bound call, D-Bus errors for failures) and over the
// direct peer socket the host publishes (small binary frames, same meaning).
#include "platform/answer_gate.h"
#include "platform/automation.h"

#include <QByteArray>
#include <QDBusVariant>
#include <QString>
#include <QVariant>
#include <functional>

namespace lx::wire {

inline const QString kAppPath = QStringLiteral("/Application");
inline const QString kInterface = QStringLiteral("org.lecternix.Automation");
inline const QString kErrorName = QStringLiteral("org.lecternix.Automation.Error");
inline const QString kTestPath = QStringLiteral("/Test");
inline const QString kTestInterface = QStringLiteral("org.lecternix.SlideHost.Test");
inline const QString kAbstractPrefix = QStringLiteral("unix:abstract=");
// Every call answers within this time or fails.
constexpr int kCallTimeoutMs = 1000;

// Texts of transport failures.
inline const QString kNotRunning = QStringLiteral("The RPC server is unavailable.");
inline const QString kTimedOut = AnswerGate::timedOutText();

// Builds the value for an object reference that arrives at this side.
using ObjectFactory = std::function<Dispatch(const QString& path)>;

// Bus form: a value inside a D-Bus variant. Object references are object paths; nothing is an
// empty array of variants. Throws AutomationError for a reference that cannot be an object path.
QVariant toBus(const Variant& v);
Variant fromBus(const QVariant& v, const ObjectFactory& object);
// Object paths carry any reference: bytes outside [A-Za-z0-9/] become _XX.
QString escapePath(const QString& path);
QString unescapePath(const QString& objectPath);

// Peer form. A frame is a native 32-bit length followed by that many bytes.
struct Request {
    CallKind kind = CallKind::Get;
    QString path;
    QString member;
    QList<Variant> args;
};
constexpr quint32 kMaxFrame = 16u << 20;
// Splits received bytes into frame bodies. Reads the frame at `pos` in `buffer` into `body` and moves
// `pos` past it; the caller drops the bytes before `pos` once, so many small frames cost linear time.
enum class FrameStatus { Taken, Incomplete, TooLarge };
FrameStatus takeFrame(const QByteArray& buffer, qsizetype& pos, QByteArray& body);
QByteArray encodeRequest(const QString& path, CallKind kind, const QString& member,
                         const QList<Variant>& args);
// False when the bytes are not a well-formed request body.
bool decodeRequest(const QByteArray& body, Request& out, const ObjectFactory& object);
QByteArray encodeReply(const Variant& result);
QByteArray encodeError(const QString& message);
// Returns the result or throws AutomationError carrying the host's message.
Variant decodeReply(const QByteArray& body, const ObjectFactory& object);

// The user id at the other end of a connected unix socket, or -1.
long long peerUid(int fd);

} // namespace lx::wire
