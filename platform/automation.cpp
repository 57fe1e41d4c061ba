/*
 * Runs the late-bound calls of a Dispatch and the Variant conversions a caller of such an
 * interface expects. get(), put() and call() each first pass their member through resolve(), which
 * makes one Get per link of a dotted chain and hands back the object that owns the last link
 * together with that link's name. One invoke() of the requested kind then goes to that object's
 * host and path. Conversions that cannot succeed throw AutomationError, with "Type mismatch" for
 * values and "Object required" for references, and toCount() bounds a reported Count.
 */
#include "platform/automation.h"

namespace lx {

namespace {
[[noreturn]] void mismatch() {
    throw AutomationError(QStringLiteral("Type mismatch"));
}
[[noreturn]] void noObject() {
    throw AutomationError(QStringLiteral("Object required"));
}
} // namespace

// A null reference fails before any call is made. For "A.B.C" the Get of A goes to this object and
// the Get of B goes to the result, `last` becomes "C", and the object returned by B comes back.
Dispatch Dispatch::resolve(const QString& chain, QString& last) const {
    if (!host_) noObject();
    const QStringList links = chain.split(u'.');
    Dispatch cur = *this;
    // The bound stops one short of the end, so the last link is never fetched here; each
    // intermediate result must be a non-null object, or toObject() throws.
    for (qsizetype i = 0; i + 1 < links.size(); ++i)
        cur = cur.host_->invoke(cur.path_, CallKind::Get, links[i], {}).toObject();
    last = links.last();
    return cur;
}

Variant Dispatch::get(const QString& member, const QList<Variant>& args) const {
    QString last;
    const Dispatch target = resolve(member, last);
    return target.host_->invoke(target.path_, CallKind::Get, last, args);
}

void Dispatch::put(const QString& member, const Variant& value) const {
    QString last;
    const Dispatch target = resolve(member, last);
    target.host_->invoke(target.path_, CallKind::Put, last, {value});
}

Variant Dispatch::call(const QString& member, const QList<Variant>& args) const {
    QString last;
    const Dispatch target = resolve(member, last);
    return target.host_->invoke(target.path_, CallKind::Call, last, args);
}

Dispatch Dispatch::object(const QString& member, const QList<Variant>& args) const {
    return get(member, args).toObject();
}

// An empty value gives empty text and a bool gives "True" or "False"; an object reference throws.
QString Variant::toString() const {
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QString();
            else if constexpr (std::is_same_v<T, bool>)
                return v ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<T, qint32>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, double>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, QString>)
                return v;
            else
                mismatch();
        },
        v_);
}

// An empty value counts as 0 and a true bool as -1.
qint32 Variant::toInt() const {
    return std::visit(
        [](const auto& v) -> qint32 {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? -1 : 0;
            else if constexpr (std::is_same_v<T, qint32>)
                return v;
            else if constexpr (std::is_same_v<T, double>) {
                // NaN fails every comparison and so throws, like values too large to round into 32
                // bits; 2.5 passes and rounds to 3.
                if (!(v >= -2147483648.5 && v < 2147483647.5)) mismatch();
                return qint32(qRound64(v));
            } else if constexpr (std::is_same_v<T, QString>) {
                bool ok = false;
                // Surrounding spaces are allowed, so " 42 " gives 42; "4.5" or empty text does not
                // parse and throws, unlike an empty value.
                const int n = v.trimmed().toInt(&ok);
                if (!ok) mismatch();
                return n;
            } else
                mismatch();
        },
        v_);
}

// Text is first matched against "true" and "false" in any case; other text goes through toInt(),
// so "0" is false, "7" is true and "yes" throws.
bool Variant::toBool() const {
    if (const auto* s = std::get_if<QString>(&v_)) {
        if (s->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (s->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return toInt() != 0;
}

// A null reference and a value that is not a reference fail alike.
Dispatch Variant::toObject() const {
    if (const auto* d = std::get_if<Dispatch>(&v_)) {
        if (d->isNull()) noObject();
        return *d;
    }
    noObject();
}

// The value 10001, for example, fails with "Count out of range: 10001 (at most 10000)", as does
// any negative value.
int toCount(const Variant& count) {
    const qint32 n = count.toInt();
    if (n < 0 || n > kMaxCount)
        throw AutomationError(QStringLiteral("Count out of range: %1 (at most %2)").arg(n).arg(kMaxCount));
    return n;
}

} // namespace lx
