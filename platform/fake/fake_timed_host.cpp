/*
 * Puts the real transport's timing in front of another host. invoke passes the answer gate, blocks
 * for the answer time, or for the whole allowed time when the answer would come later, reports to
 * the gate, then forwards the call. Probes wait in a queue until the single-shot timer answers
 * them all. A stopped host keeps them waiting until setAnswerMs.
 */
#include "platform/fake/fake_timed_host.h"

#include <QElapsedTimer>
#include <QThread>

namespace lx::fake {

FakeTimedHost::FakeTimedHost(std::shared_ptr<AutomationHost> inner, int deadlineMs, int budgetMs)
    : inner_(std::move(inner)),
      gate_(deadlineMs, budgetMs, [this](std::function<void(bool)> done) { probe(std::move(done)); }) {
    answerTimer_.setSingleShot(true);
    QObject::connect(&answerTimer_, &QTimer::timeout, [this] { answerProbes(); });
}

FakeTimedHost::~FakeTimedHost() = default;

Variant FakeTimedHost::invoke(const QString& path, CallKind kind, const QString& member,
                              const QList<Variant>& args) {
    int timeMs = 0;
    try {
        timeMs = gate_.admit();
    } catch (const AutomationError&) {
        ++refused;
        throw;
    }
    QElapsedTimer t;
    t.start();
    // A stopped host (-1) is always late. With answerMs_ 300 and 200 ms admitted, the call sleeps
    // 200 ms and throws the timeout text.
    const bool late = answerMs_ < 0 || answerMs_ > timeMs;
    QThread::msleep(ulong(late ? timeMs : answerMs_));
    blockedMs += t.elapsed();
    gate_.finish(late);
    if (late) throw AutomationError(AnswerGate::timedOutText());
    ++calls;
    const Variant v = inner_->invoke(path, kind, member, args);
    // Objects handed out stay behind this transport.
    if (v.isObject()) return Dispatch(shared_from_this(), v.toObject().path());
    return v;
}

std::unique_ptr<EventSubscription> FakeTimedHost::subscribe(AutomationEvents& sink) {
    auto* source = dynamic_cast<EventSource*>(inner_.get());
    if (!source) throw AutomationError(QStringLiteral("Events are not supported"));
    return source->subscribe(sink);
}

void FakeTimedHost::probe(std::function<void(bool)> done) {
    waiting_.push_back(std::move(done));
    // An active timer is left alone, so every probe queued before it fires is answered on that one
    // tick.
    if (answerMs_ >= 0 && !answerTimer_.isActive()) answerTimer_.start(answerMs_);
}

void FakeTimedHost::answerProbes() {
    for (auto& done : std::exchange(waiting_, {}))
        done(true);
}

void FakeTimedHost::setAnswerMs(int ms) {
    answerMs_ = ms;
    // The program answers what it was asked at its new pace.
    answerTimer_.stop();
    if (ms >= 0 && !waiting_.empty()) answerTimer_.start(ms);
}

} // namespace lx::fake
