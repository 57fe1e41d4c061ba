#pragma once
// Late-bound automation: the presentation program is reached by member names at call time.
// Values are Variants; object references travel as Dispatch values. Every failure is an
// AutomationError carrying the host's own message text.
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>

namespace lx {

class AutomationError : public std::runtime_error {
public:
    explicit AutomationError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

enum class CallKind { Get, Put, Call };

class Dispatch;
class Variant;

// The transport to one running host instance: the in-process model in tests,
// a D-Bus connection in the program.
class AutomationHost {
public:
    virtual ~AutomationHost() = default;
    // Invokes `member` (case ignored) on the object at `path`. Throws AutomationError.
    virtual Variant invoke(const QString& path, CallKind kind, const QString& member,
                           const QList<Variant>& args) = 0;
    // Identity of the instance behind this transport; a restarted host has another one.
    virtual QString instanceId() const = 0;
    // False while the program counts as not answering: calls then fail at once, and the host
    // finds out by itself, without blocking, when it answers again.
    virtual bool answering() const { return true; }
};

// A reference to one object of a host (an object path on a transport). Empty when default-made.
class Dispatch {
public:
    Dispatch() = default;
    Dispatch(std::shared_ptr<AutomationHost> host, QString path)
        : host_(std::move(host)), path_(std::move(path)) {}

    bool isNull() const { return !host_; }
    const QString& path() const { return path_; }
    const std::shared_ptr<AutomationHost>& host() const { return host_; }

    // `member` may be a dotted chain ("SlideShowWindow.View.Next"): every link but the last is a get
    // that must yield an object; each link is one call, as with a real late-bound interface.
    Variant get(const QString& member, const QList<Variant>& args = {}) const;
    void put(const QString& member, const Variant& value) const;
    Variant call(const QString& member, const QList<Variant>& args = {}) const;
    // get() that must yield an object.
    Dispatch object(const QString& member, const QList<Variant>& args = {}) const;

    friend bool operator==(const Dispatch& a, const Dispatch& b) {
        return a.host_ == b.host_ && a.path_ == b.path_;
    }

private:
    Dispatch resolve(const QString& chain, QString& last) const;
    std::shared_ptr<AutomationHost> host_;
    QString path_;
};

// Value of a call: empty, bool, 32-bit int, double, text or object reference.
class Variant {
public:
    using Value = std::variant<std::monostate, bool, qint32, double, QString, Dispatch>;
    Variant() = default;
    Variant(bool v) : v_(v) {}
    Variant(int v) : v_(qint32(v)) {}
    Variant(double v) : v_(v) {}
    Variant(const QString& v) : v_(v) {}
    Variant(const char* v) : v_(QString::fromUtf8(v)) {}
    Variant(const Dispatch& v) : v_(v) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isObject() const { return std::holds_alternative<Dispatch>(v_); }
    const Value& value() const { return v_; }

    // Conversions as a late-bound caller expects them; a value that does not convert throws
    // AutomationError("Type mismatch").
    QString toString() const;
    qint32 toInt() const;
    bool toBool() const;
    Dispatch toObject() const;

    friend bool operator==(const Variant& a, const Variant& b) { return a.v_ == b.v_; }

private:
    Value v_;
};

// The most items a collection of the presentation program is taken to hold: far above any real
// number of open presentations or slides, low enough that walking them stays bounded.
constexpr int kMaxCount = 10000;
// A collection's Count as another process reports it: a value outside 0 … kMaxCount fails as the
// call would. Throws AutomationError.
int toCount(const Variant& count);

// Events of the Application object; delivered on the UI thread.
class AutomationEvents {
public:
    virtual ~AutomationEvents() = default;
    virtual void SlideShowNextSlide() = 0;
    virtual void SlideShowNextBuild() = 0;
    virtual void SlideShowNextClick() = 0;
};

// An event subscription; destroying it unsubscribes and leaves the host running.
class EventSubscription {
public:
    virtual ~EventSubscription() = default;
};

// A host that raises the Application's events (the in-process model, a D-Bus connection).
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual std::unique_ptr<EventSubscription> subscribe(AutomationEvents& sink) = 0;
};

// Attaching to a program by its identifier ("PowerPoint.Application").
class Automation {
public:
    virtual ~Automation() = default;
    // The running instance's Application object. Throws AutomationError when none runs.
    virtual Dispatch getActiveObject(const QString& progId) = 0;
    // Starts a new instance, waits until it answers, returns its Application object. Throws.
    virtual Dispatch createObject(const QString& progId) = 0;
    // Subscribes `sink` to the events of the instance behind `app`. Throws.
    virtual std::unique_ptr<EventSubscription> subscribe(const Dispatch& app, AutomationEvents& sink) = 0;
};

} // namespace lx
