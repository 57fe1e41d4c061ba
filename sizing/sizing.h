#pragma once
// The Automatic resizing section: holds every frame window of the presentation program at the
// target outer size.
#include <QObject>

namespace lx {
class Form1;

class Sizing : public QObject {
    Q_OBJECT
public:
    explicit Sizing(Form1& form);
    ~Sizing() override;

    void startIfConfigured(); // Button3Click when EnableResizingAtStart is ticked
    void Button1Click();
    void Button3Click();

private:
    Form1& f;
};

} // namespace lx
