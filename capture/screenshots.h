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

private:
    Form1& f;
};

} // namespace lx
