#pragma once
// The office calls its listeners on its own threads; everything the bridge keeps lives on the main
// thread, so a callback only posts its work there.
#include <QCoreApplication>
#include <QMetaObject>
#include <functional>

namespace lx::impress {

inline void onMainThread(std::function<void()> work) {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

} // namespace lx::impress
