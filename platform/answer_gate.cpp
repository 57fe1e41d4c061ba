#include "platform/answer_gate.h"

#include "platform/automation.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace lx {

namespace {
// Less than this is no time for a round trip: the call is not even tried.
constexpr int kMinCallMs = 5;
// A probe that fails at once (the program has gone from the bus) is repeated at this pace.
constexpr int kProbePauseMs = 250;
} // namespace

AnswerGate::AnswerGate(int deadlineMs, int budgetMs, Probe probe)
    : deadlineMs_(deadlineMs), budgetMs_(budgetMs), probe_(std::move(probe)), context_(new QObject) {}

AnswerGate::~AnswerGate() = default;

QString AnswerGate::timedOutText() {
    return QStringLiteral("The presentation program did not answer in time");
}

QString AnswerGate::notAnsweringText() {
    return QStringLiteral("The presentation program is not responding");
}

void AnswerGate::openStretch() {
    stretchOpen_ = true;
    stretch_.start();
    // The stretch ends when the event loop (or a handler dispatching events) runs again.
    QMetaObject::invokeMethod(
        context_.get(), [this] { stretchOpen_ = false; }, Qt::QueuedConnection);
}

int AnswerGate::admit() {
    if (!answering_) {
        startProbe();
        throw AutomationError(notAnsweringText());
    }
    if (!stretchOpen_) openStretch();
    const qint64 left = budgetMs_ - stretch_.elapsed();
    if (left < kMinCallMs) throw AutomationError(timedOutText());
    return int(std::min<qint64>(deadlineMs_, left));
}

void AnswerGate::finish(bool missed) {
    if (!missed || !answering_) return;
    answering_ = false;
    startProbe();
}

void AnswerGate::startProbe() {
    if (probing_ || !probe_) return;
    probing_ = true;
    auto sent = std::make_shared<QElapsedTimer>();
    sent->start();
    QPointer<QObject> alive(context_.get());
    probe_([this, alive, sent](bool answered) {
        if (!alive) return;
        probing_ = false;
        if (answered && sent->elapsed() <= deadlineMs_) {
            answering_ = true;
            return;
        }
        // Late or no answer: ask again. A single probe is out at any time, so a slow program is
        // never sent more than it can answer.
        const qint64 wait = std::max<qint64>(0, kProbePauseMs - sent->elapsed());
        QTimer::singleShot(int(wait), context_.get(), [this] { startProbe(); });
    });
}

} // namespace lx
