#pragma once
// Live thumbnails of the slots' shows, the monitor lists and the enlarged view.
#include <QImage>
#include <QObject>

class QLabel;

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
    void MakePowerPointScreenShot001();
    void MakePowerPointScreenShot002();
    // Copies monitor `n` (counted from 1), or the whole virtual screen for 0, into `bitmap`; false
    // when there is no such monitor or no screen. A failed copy throws.
    bool CaptureMonitor(QImage& bitmap, int n);
    void CheckBox1Click();
    void CheckBox2Click();
    void PowerPointShot001Click(); // either thumbnail

    // The enlarged-thumbnail window; made here when the program entry has not made it.
    Form2& form2();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void capture(const char* suffix);
    void showPicture(QLabel* thumbnail, const QImage& bitmap);
    Form1& f;
    IntervalTimer* timer001_;
    IntervalTimer* timer002_;
};

} // namespace lx
