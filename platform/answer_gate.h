#pragma once
// Keeps the window alive whatever the presentation program does. Calls stay synchronous on the UI
// thread, so each one is given only what is left of a shared budget: the time the UI thread may
// spend in calls before it gets back to its event loop (a "stretch": a tick, a click, a hotkey).
// Once a call runs out of its time the program counts as not answering: calls fail at once until
// an asynchronous probe, which never blocks the UI, sees it answer within the deadline again.
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace lx {

class AnswerGate {
public:
    // Starts one asynchronous check of the program; `answered` runs on this thread with whether an
    // answer (any answer, an error included) came back, once, unless the gate is gone by then.
    using Probe = std::function<void(std::function<void(bool answered)> done)>;

    AnswerGate(int deadlineMs, int budgetMs, Probe probe);
    ~AnswerGate();
    AnswerGate(const AnswerGate&) = delete;
    AnswerGate& operator=(const AnswerGate&) = delete;

    // The time the next call may take. Throws AutomationError with notAnsweringText() while the
    // program counts as not answering, and when the stretch's budget is spent.
    int admit();
    // After the call: `missed` when it ran out of the time admit() gave it.
    void finish(bool missed);

    bool answering() const { return answering_; }
    int deadlineMs() const { return deadlineMs_; }

    // The failure of a call that ran out of time, and of any call while the program counts as
    // not answering.
    static QString timedOutText();
    static QString notAnsweringText();

private:
    void startProbe();
    void openStretch();

    int deadlineMs_;
    int budgetMs_;
    Probe probe_;
    bool answering_ = true;
    bool probing_ = false;
    bool stretchOpen_ = false;
    QElapsedTimer stretch_;
    // Receives the queued end of a stretch and the probes' answers; gone with the gate.
    std::unique_ptr<QObject> context_;
};

} // namespace lx
