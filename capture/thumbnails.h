#pragma once
// Live thumbnails of the slots' shows, the monitor lists and the enlarged view.
#include <QObject>

namespace lx {
class Form1;
class Form2;
class IntervalTimer;

class Thumbnails : public QObject {
    Q_OBJECT
public:
    explicit Thumbnails(Form1& form);
    ~Thumbnails() override;

    void GetMonitors();
    void clearPrimaryThumbnail(); // picture of PowerPointShot001 emptied

    void ScreenShotTimer001Timer();
    void ScreenShotTimer002Timer();

private:
    Form1& f;
    IntervalTimer* timer001_;
    IntervalTimer* timer002_;
};

} // namespace lx
