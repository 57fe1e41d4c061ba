#pragma once
// The primary and secondary slots: assignment, the 100 ms monitor, navigation, show toggles and
// the slide-show event indicators.
#include <QObject>

namespace lx {
class Form1;

class Slots : public QObject {
    Q_OBJECT
public:
    explicit Slots(Form1& form);
    ~Slots() override;

    // Start-up steps of this region.
    void hideIndicators();    // Builder, DaClick
    void emptySlotsAtStart(); // both slots emptied, panels and SwapButton hidden

    void primandsectimerTimer();
    void NextSlide();
    void PreviousSlide();
    void SRColorButton2Click();
    void SRColorButton7Click();
    void SRColorButton10Click();
    void SRColorButton9Click();
    // Slide-show events of PowerPointApplication1.
    void PowerPointApplication1SlideShowNextSlide();
    void PowerPointApplication1SlideShowNextBuild();

private:
    Form1& f;
};

} // namespace lx
