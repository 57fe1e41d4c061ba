#pragma once
#include <QString>

namespace lx {

// Plays a sound stored with the program, asynchronously; cuts off the previous one; silent on failure.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const QString& name) = 0;
};

} // namespace lx
