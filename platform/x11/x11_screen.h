#pragma once
#include "platform/screen.h"

#include <memory>

namespace lx {

// RandR monitors in the server's order, the root window as the virtual screen, and pixels through
// MIT-SHM when the server offers it (else GetImage). Its own connection to $DISPLAY, made on first use.
class X11Screen : public Screen {
public:
    X11Screen();
    ~X11Screen() override;
    std::vector<QRect> monitors() override;
    QRect virtualScreen() override;
    int depth() override;
    // The picture may share memory with the server until it is released; each capture gets memory
    // of its own while earlier pictures are still held.
    QImage capture(const QRect& area) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace lx
