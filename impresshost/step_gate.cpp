#include "impresshost/step_gate.h"

#include <algorithm>

namespace lx::impress {

void StepGate::slideStarting(qint64 now) {
    state_ = State::Starting;
    since_ = now;
}

void StepGate::awaitSlide(qint64 now) {
    state_ = State::AwaitingSlide;
    since_ = now;
}

void StepGate::settled() {
    // The old slide's last effects may still report after a change was sent: only the new slide's
    // start makes its settling count.
    if (state_ == State::Starting) state_ = State::Ready;
}

std::optional<StepKind> StepGate::take(qint64 now) {
    if (queue_.empty()) return std::nullopt;
    if (state_ != State::Ready && now - since_ < kWaitMs) return std::nullopt;
    state_ = State::Ready;
    const StepKind step = queue_.front();
    queue_.pop_front();
    return step;
}

qint64 StepGate::retryIn(qint64 now) const {
    if (queue_.empty()) return -1;
    if (state_ == State::Ready) return 0;
    return std::max<qint64>(0, since_ + kWaitMs - now);
}

} // namespace lx::impress
