/*
 * Converts automation values and calls into the two forms the transports carry: D-Bus variants for
 * the session bus, and length-prefixed binary frames for the peer socket. Writer builds a frame by
 * leaving four bytes for the length and filling them in once the body is complete. Reader parses
 * with a sticky failure flag: after the first short or malformed read every later read yields a
 * default value, so callers check ok() once at the end. A request is a kind byte, path, member,
 * argument count and tagged values; a reply is status 0 with a value or status 1 with a message.
 * takeFrame() cuts bodies out of a received byte stream.
 */
#include "platform/dbus/automation_wire.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <cstring>
#include <sys/socket.h>

namespace lx::wire {

namespace {

// One of these bytes precedes every value in the peer form, and Reader::value() switches on the
// same bytes.
enum Tag : char { TEmpty = 'e', TBool = 'b', TInt = 'i', TDouble = 'd', TText = 's', TObject = 'o' };

// Every other byte, including '_' itself, gets escaped, so unescapePath() can tell an escape from
// a literal underscore.
bool plainPathByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

class Writer {
public:
    // The four leading zero bytes hold the place of the length that frame() writes.
    Writer() {
        buf_.reserve(64);
        buf_.append(4, '\0');
    }
    void byte(char c) { buf_.append(c); }
    // Native size and byte order, so both ends must agree on them, as with processes on one
    // machine.
    template <typename T> void raw(T v) { buf_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    // The length counts UTF-8 bytes, not characters: "é" is sent as length 2.
    void text(const QString& s) {
        const QByteArray u = s.toUtf8();
        raw(quint32(u.size()));
        buf_.append(u);
    }
    // A bool takes one byte, 0 or 1. A reference sends only its path; the receiving side rebuilds
    // it with its own ObjectFactory.
    void value(const Variant& v) {
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    byte(TEmpty);
                else if constexpr (std::is_same_v<T, bool>)
                    byte(TBool), byte(x ? 1 : 0);
                else if constexpr (std::is_same_v<T, qint32>)
                    byte(TInt), raw(x);
                else if constexpr (std::is_same_v<T, double>)
                    byte(TDouble), raw(x);
                else if constexpr (std::is_same_v<T, QString>)
                    byte(TText), text(x);
                else
                    byte(TObject), text(x.path());
            },
            v.value());
    }
    // The length leaves out its own four bytes: an empty reply is six bytes in all, with a length
    // of 2. The buffer is moved out, so each Writer yields one frame.
    QByteArray frame() {
        const quint32 n = quint32(buf_.size() - 4);
        std::memcpy(buf_.data(), &n, 4);
        return std::move(buf_);
    }

private:
    QByteArray buf_;
};

class Reader {
public:
    // Only pointers into `b` are kept, so `b` must outlive the Reader.
    explicit Reader(const QByteArray& b) : p_(b.constData()), end_(b.constData() + b.size()) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ == end_; }
    char byte() {
        if (!need(1)) return 0;
        return *p_++;
    }
    template <typename T> T raw() {
        T v{};
        if (!need(sizeof v)) return v;
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    // The length is checked against what is left before anything is read, so a huge declared
    // length simply fails.
    QString text() {
        const quint32 n = raw<quint32>();
        if (!need(n)) return {};
        const QString s = QString::fromUtf8(p_, qsizetype(n));
        p_ += n;
        return s;
    }
    // The factory is called only for a path that was read whole; an unknown tag fails the whole
    // read.
    Variant value(const ObjectFactory& object) {
        switch (byte()) {
        case TEmpty:
            return {};
        case TBool:
            return Variant(byte() != 0);
        case TInt:
            return Variant(int(raw<qint32>()));
        case TDouble:
            return Variant(raw<double>());
        case TText:
            return Variant(text());
        case TObject: {
            const QString path = text();
            return ok_ ? Variant(object(path)) : Variant();
        }
        default:
            ok_ = false;
            return {};
        }
    }

private:
    // Once it has failed it stays failed, even for a request of zero bytes.
    bool need(std::size_t n) {
        if (!ok_ || std::size_t(end_ - p_) < n) ok_ = false;
        return ok_;
    }
    const char* p_;
    const char* end_;
    bool ok_ = true;
};

} // namespace

// Works on UTF-8 bytes in lowercase hex: "a.b" becomes "a_2eb", and "é" becomes "_c3_a9".
QString escapePath(const QString& path) {
    const QByteArray u = path.toUtf8();
    QString out;
    out.reserve(u.size());
    for (const char c : u) {
        if (plainPathByte(c))
            out.append(QLatin1Char(c));
        else
            out.append(QStringLiteral("_%1").arg(uchar(c), 2, 16, QLatin1Char('0')));
    }
    return out;
}

// An underscore counts as an escape only when two hex digits follow it, so "a_2eb" gives back
// "a.b" while a lone "_x" is kept as it is.
QString unescapePath(const QString& objectPath) {
    QByteArray u;
    u.reserve(objectPath.size());
    for (qsizetype i = 0; i < objectPath.size(); ++i) {
        const QChar c = objectPath[i];
        if (c == u'_' && i + 2 < objectPath.size() && hexValue(objectPath[i + 1]) >= 0 &&
            hexValue(objectPath[i + 2]) >= 0) {
            u.append(char(hexValue(objectPath[i + 1]) * 16 + hexValue(objectPath[i + 2])));
            i += 2;
        } else {
            // Only the low seven bits of a character outside an escape are kept.
            u.append(char(c.unicode() & 0x7f));
        }
    }
    return QString::fromUtf8(u);
}

// D-Bus has no null, so an empty value is sent as an empty list of variants; bool, int, double and
// text travel as they are.
QVariant toBus(const Variant& v) {
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QVariant::fromValue(QVariantList());
            else if constexpr (std::is_same_v<T, Dispatch>) {
                const QDBusObjectPath p(escapePath(x.path()));
                // A reference whose escaped path comes out empty is refused rather than sent.
                if (p.path().isEmpty()) throw AutomationError(QStringLiteral("Invalid object reference"));
                return QVariant::fromValue(p);
            } else
                return QVariant::fromValue(x);
        },
        v.value());
}

// Every layer of nested D-Bus variants is unwrapped first. An empty list reads as an empty value,
// while a non-empty list or any other type throws.
Variant fromBus(const QVariant& in, const ObjectFactory& object) {
    QVariant v = in;
    while (v.metaType() == QMetaType::fromType<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return Variant(v.toBool());
    case QMetaType::Int:
        return Variant(v.toInt());
    case QMetaType::Double:
        return Variant(v.toDouble());
    case QMetaType::QString:
        return Variant(v.toString());
    case QMetaType::QVariantList:
        if (v.toList().isEmpty()) return {};
        break;
    default:
        if (v.metaType() == QMetaType::fromType<QDBusObjectPath>())
            return Variant(object(unescapePath(v.value<QDBusObjectPath>().path())));
        break;
    }
    throw AutomationError(QStringLiteral("Type mismatch"));
}

QByteArray encodeRequest(const QString& path, CallKind kind, const QString& member,
                         const QList<Variant>& args) {
    Writer w;
    // The kind is stored as its enum position: Get 0, Put 1, Call 2, and decodeRequest() accepts
    // only that range.
    w.byte(char(kind));
    w.text(path);
    w.text(member);
    w.raw(quint32(args.size()));
    for (const Variant& a : args)
        w.value(a);
    return w.frame();
}

// `out` may be partly filled when this returns false. The argument loop stops at the first
// failure, so a huge count in a short body ends quickly, and trailing bytes also make the request
// fail.
bool decodeRequest(const QByteArray& body, Request& out, const ObjectFactory& object) {
    Reader r(body);
    const char kind = r.byte();
    if (kind < char(CallKind::Get) || kind > char(CallKind::Call)) return false;
    out.kind = CallKind(kind);
    out.path = r.text();
    out.member = r.text();
    const quint32 n = r.raw<quint32>();
    out.args.clear();
    for (quint32 i = 0; i < n && r.ok(); ++i)
        out.args.append(r.value(object));
    return r.ok() && r.atEnd();
}

// With a header of 10 and only 6 body bytes present, this returns Incomplete; at 14 bytes it
// yields the body and moves `pos` 14 further. A length above kMaxFrame fails before its bytes
// arrive, and the subtractions never exceed the buffer size.
FrameStatus takeFrame(const QByteArray& buffer, qsizetype& pos, QByteArray& body) {
    if (pos < 0 || buffer.size() - pos < 4) return FrameStatus::Incomplete;
    quint32 len = 0;
    std::memcpy(&len, buffer.constData() + pos, 4);
    if (len > kMaxFrame) return FrameStatus::TooLarge;
    if (buffer.size() - pos - 4 < qsizetype(len)) return FrameStatus::Incomplete;
    body = buffer.mid(pos + 4, qsizetype(len));
    pos += 4 + qsizetype(len);
    return FrameStatus::Taken;
}

QByteArray encodeReply(const Variant& result) {
    Writer w;
    w.byte(0);
    w.value(result);
    return w.frame();
}

QByteArray encodeError(const QString& message) {
    Writer w;
    w.byte(1);
    w.text(message);
    return w.frame();
}

// Status 1 throws the host's message. A missing or unknown status, or a value with bytes after it,
// counts as malformed.
Variant decodeReply(const QByteArray& body, const ObjectFactory& object) {
    Reader r(body);
    const char status = r.byte();
    if (status == 1) {
        const QString message = r.text();
        if (r.ok()) throw AutomationError(message);
    } else if (status == 0) {
        const Variant v = r.value(object);
        if (r.ok() && r.atEnd()) return v;
    }
    throw AutomationError(QStringLiteral("Malformed answer from the presentation program"));
}

// SO_PEERCRED reports the credentials the peer had when the connection was set up.
long long peerUid(int fd) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return -1;
    return cred.uid;
}

} // namespace lx::wire
