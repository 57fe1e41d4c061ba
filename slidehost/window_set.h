#pragma once
// Keeps the program's windows equal to the model: one frame window per open presentation, the
// start window while nothing is open, and one show window per
// running full-screen show, on the chosen monitor.
#include "slidehost/model/application.h"

#include <QObject>
#include <QPointer>
#include <map>

namespace lx::slidehost {

class FrameWindow;
class ShowWindow;

class WindowSet : public QObject {
    Q_OBJECT
public:
    // `showMonitor` counts from 1 in the window system's monitor order; 0 or too large: the last.
    WindowSet(Application& app, int showMonitor);
    ~WindowSet() override;

    // Brings the windows up to date; runs soon after every change of the model.
    void sync();

private:
    void schedule();
    Application& app_;
    int showMonitor_;
    bool pending_ = false;
    std::map<int, QPointer<FrameWindow>> frames_;
    std::map<int, QPointer<ShowWindow>> shows_;
    QPointer<FrameWindow> empty_;
};

} // namespace lx::slidehost
