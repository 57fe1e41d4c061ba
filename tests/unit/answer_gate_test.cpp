// The answer gate: a shared budget per stretch of UI work, calls refused at once while the program
// does not answer, and recovery only through an asynchronous probe answered within the deadline.
#include "platform/answer_gate.h"
#include "platform/automation.h"
#include "qt_application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace lx;

namespace {

// Probes the test answers by hand.
struct Probes {
    std::vector<std::function<void(bool)>> out;
    AnswerGate::Probe probe() {
        return [this](std::function<void(bool)> done) { out.push_back(std::move(done)); };
    }
    void answer(bool answered) {
        ASSERT_FALSE(out.empty());
        auto done = out.back();
        out.pop_back();
        done(answered);
    }
};

QString failure(AnswerGate& g) {
    try {
        g.admit();
    } catch (const AutomationError& e) {
        return e.message();
    }
    return {};
}

// Lets the event loop run, as it does between two stretches of UI work.
void eventLoop(int ms = 0) {
    QElapsedTimer t;
    t.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (t.elapsed() < ms);
}

// Runs the event loop until the gate has sent a probe.
bool probeSent(const Probes& probes, int ms) {
    QElapsedTimer t;
    t.start();
    while (probes.out.empty() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return !probes.out.empty();
}

} // namespace

TEST(AnswerGate, CallsOfOneStretchShareTheBudget) {
    test::ensureApplication();
    Probes probes;
    AnswerGate g(100, 150, probes.probe());
    eventLoop();
    EXPECT_EQ(g.admit(), 100);
    g.finish(false);
    QThread::msleep(120);
    const int left = g.admit();
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 30);
    g.finish(false);
    QThread::msleep(40);
    // The budget is spent: the call fails at once, but the program still counts as answering.
    EXPECT_EQ(failure(g), AnswerGate::timedOutText());
    EXPECT_TRUE(g.answering());
    EXPECT_TRUE(probes.out.empty());
    // Back in the event loop, the next stretch has the whole budget again.
    eventLoop();
    EXPECT_EQ(g.admit(), 100);
}

TEST(AnswerGate, AMissedCallRefusesCallsUntilAProbeAnswersInTime) {
    test::ensureApplication();
    Probes probes;
    AnswerGate g(100, 1000, probes.probe());
    eventLoop();
    g.admit();
    g.finish(true);
    EXPECT_FALSE(g.answering());
    ASSERT_EQ(probes.out.size(), 1u);
    // Refused at once, and no second probe while one is out.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(failure(g), AnswerGate::notAnsweringText());
    EXPECT_EQ(probes.out.size(), 1u);

    // No answer (the bus said the program has gone): asked again after a pause, not at once.
    probes.answer(false);
    EXPECT_TRUE(probes.out.empty());
    eventLoop(400);
    ASSERT_EQ(probes.out.size(), 1u);
    EXPECT_FALSE(g.answering());

    // An answer after the deadline only says that the program is still slow.
    QThread::msleep(150);
    probes.answer(true);
    EXPECT_FALSE(g.answering());
    ASSERT_TRUE(probeSent(probes, 1000));

    probes.answer(true);
    EXPECT_TRUE(g.answering());
    eventLoop();
    EXPECT_EQ(g.admit(), 100);
}

TEST(AnswerGate, AProbeAnsweringAfterTheGateIsGoneIsIgnored) {
    test::ensureApplication();
    Probes probes;
    {
        AnswerGate g(100, 1000, probes.probe());
        g.admit();
        g.finish(true);
    }
    ASSERT_EQ(probes.out.size(), 1u);
    probes.answer(true); // must not touch the destroyed gate
}
