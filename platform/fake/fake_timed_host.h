#pragma once
// A host with a transport's timing, for window tests: it answers through another host (the
// in-process model) after `answerMs`, or never while stopped, and guards its calls with the same
// answer gate as the real transport, with an asynchronous probe that answers as slowly.
#include "platform/answer_gate.h"
#include "platform/automation.h"

#include <QTimer>
#include <memory>
#include <vector>

namespace lx::fake {

class FakeTimedHost : public AutomationHost,
                      public EventSource,
                      public std::enable_shared_from_this<FakeTimedHost> {
public:
    FakeTimedHost(std::shared_ptr<AutomationHost> inner, int deadlineMs, int budgetMs);
    ~FakeTimedHost() override;

    Variant invoke(const QString& path, CallKind kind, const QString& member,
                   const QList<Variant>& args) override;
    QString instanceId() const override { return inner_->instanceId(); }
    bool answering() const override { return gate_.answering(); }
    std::unique_ptr<EventSubscription> subscribe(AutomationEvents& sink) override;

    // Time each answer takes; a stopped program answers nothing until it is given a time again,
    // then it answers what it was asked meanwhile.
    void setAnswerMs(int ms);
    void stop() { setAnswerMs(-1); }
    int calls = 0;        // calls that reached the program
    int refused = 0;      // calls that failed at once
    qint64 blockedMs = 0; // time spent inside calls

private:
    void probe(std::function<void(bool)> done);
    void answerProbes();
    std::shared_ptr<AutomationHost> inner_;
    int answerMs_ = 0;
    std::vector<std::function<void(bool)>> waiting_; // probes not answered yet
    QTimer answerTimer_;
    AnswerGate gate_;
};

} // namespace lx::fake
