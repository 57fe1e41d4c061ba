#include "impresshost/step_gate.h"

#include <gtest/gtest.h>

using namespace lx::impress;

namespace {
constexpr auto Next = StepKind::Next;
constexpr auto Previous = StepKind::Previous;
} // namespace

// Two quick Nexts right after a show starts: the first waits for the first slide to settle, the
// second for the slide the first one moves to.
TEST(StepGate, StepsWaitForTheSlideToSettle) {
    StepGate g;
    g.slideStarting(0);
    g.push(Next);
    g.push(Next);
    EXPECT_FALSE(g.take(10));
    EXPECT_EQ(g.retryIn(10), StepGate::kWaitMs - 10);

    g.settled();
    EXPECT_EQ(g.take(20), Next);
    g.awaitSlide(20); // that step leaves the slide
    // The old slide's last effects reporting late do not open the gate; only the new slide does.
    g.settled();
    EXPECT_FALSE(g.take(30));
    g.slideStarting(40);
    EXPECT_FALSE(g.take(50));
    g.settled();
    EXPECT_EQ(g.take(60), Next);
    EXPECT_FALSE(g.take(60));
    EXPECT_EQ(g.retryIn(60), -1);
}

TEST(StepGate, ASettledShowTakesStepsAtOnceInOrder) {
    StepGate g;
    g.push(Previous);
    g.push(Next);
    EXPECT_EQ(g.retryIn(0), 0);
    EXPECT_EQ(g.take(0), Previous);
    EXPECT_EQ(g.take(0), Next);
    EXPECT_FALSE(g.take(0));
}

// A slide that never says it settled (or a start the bridge did not hear) holds a step at most
// kWaitMs; the steps behind it then go as on a settled show.
TEST(StepGate, AStepGoesAnywayAfterTheLongestWait) {
    for (const bool starting : {true, false}) {
        StepGate g;
        starting ? g.slideStarting(100) : g.awaitSlide(100);
        g.push(Next);
        g.push(Previous);
        EXPECT_FALSE(g.take(100 + StepGate::kWaitMs - 1)) << starting;
        EXPECT_EQ(g.retryIn(100 + StepGate::kWaitMs - 1), 1);
        EXPECT_EQ(g.take(100 + StepGate::kWaitMs), Next) << starting;
        EXPECT_EQ(g.take(100 + StepGate::kWaitMs), Previous) << starting;
    }
}
