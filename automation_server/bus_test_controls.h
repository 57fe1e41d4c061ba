#pragma once
#include <QString>

namespace lx::server {

// What end-to-end tests may change in a running program to reach the failure paths.
class BusTestControls {
public:
    virtual ~BusTestControls() = default;
    virtual void setVersion(const QString& version) = 0;
    // While busy every automation call fails as a busy presentation program's would.
    virtual void setBusy(bool busy) = 0;
    // Every automation call answers only after this many milliseconds.
    virtual void setDelayMs(int ms) = 0;
    virtual void quit() = 0;
};

} // namespace lx::server
