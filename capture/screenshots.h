#pragma once
// The Screenshots section: desktop screenshots to PNG files.
#include <QObject>

namespace lx {
class Form1;

class Screenshots : public QObject {
    Q_OBJECT
public:
    explicit Screenshots(Form1& form);
    ~Screenshots() override;

    void clearStatus(); // Label14 emptied
    void ScreenShotToFile();

    void SRColorButton4Click(); // folder picker
    void SRColorButton5Click(); // take a screenshot
    void SRColorButton6Click(); // open the folder
    void Label14Click();        // open the folder of the last screenshot
    void TrackBar1Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1& f;
};

} // namespace lx
