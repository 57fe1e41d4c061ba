#pragma once
// The Automatic resizing section: holds every frame window of the presentation program at the
// target outer size.
#include "platform/window_system.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QLineEdit;

namespace lx {
class Form1;
class IntervalTimer;

class Sizing : public QObject {
    Q_OBJECT
public:
    explicit Sizing(Form1& form);
    ~Sizing() override;

    void startIfConfigured(); // Button3Click when EnableResizingAtStart is ticked

    // Handlers.
    void Button1Click(); // right size now
    void Button3Click(); // auto-resize toggle
    void Button6Click(); // capture the size of the topmost frame window
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void SRColorButton1Click();
    void RightSizeTimerTimer();
    void Edit1Change();
    void Edit2Change();
    // Key filter of the two size fields; true when the character is discarded.
    bool Edit1KeyPress(QChar key);
    bool Edit2KeyPress(QChar key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // The presentation program's frame windows, top first.
    std::vector<WindowId> frameWindows();
    // Runs `pass`, sending a failure to the failure report unless a report of this section or another
    // modal box is already open: an open error box never gets a second one stacked on top by a tick.
    void reportedOnce(const std::function<void()>& pass);
    void nudge(const char* field, int delta);
    bool keyPress(QChar key);

    Form1& f;
    IntervalTimer* timer_ = nullptr;
    bool reportOpen_ = false;
};

// The integer value of a size field; throws std::runtime_error "'<text>' is not a valid integer value".
int fieldValue(const QLineEdit* field);

} // namespace lx
