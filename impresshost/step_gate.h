#pragma once
// Impress loses a step that reaches a slide still starting: until the slide's effects wait for a
// click (or it has none left) nothing in the show takes the step. Steps therefore wait here until
// the slide has settled and go out one at a time, each slide change waiting for the next slide.
#include <QtGlobal>
#include <deque>
#include <optional>

namespace lx::impress {

enum class StepKind { Next, Previous };

class StepGate {
public:
    // A step that waits longer than this goes out anyway: a slide that never says it settled must
    // not hold the presenter's steps for good.
    static constexpr qint64 kWaitMs = 1000;

    // The office began showing a slide (or a show we started): steps wait until it settles.
    void slideStarting(qint64 now);
    // A step we sent moves to another slide: steps wait for that slide to start, then to settle.
    void awaitSlide(qint64 now);
    // The current slide's effects wait for clicks, or it has none.
    void settled();

    void push(StepKind step) { queue_.push_back(step); }
    // The step that may go out now, if any.
    std::optional<StepKind> take(qint64 now);
    // While steps wait: in how many ms to try again at the latest; -1 when none waits.
    qint64 retryIn(qint64 now) const;

private:
    enum class State { Ready, AwaitingSlide, Starting };
    State state_ = State::Ready;
    qint64 since_ = 0;
    std::deque<StepKind> queue_;
};

} // namespace lx::impress
