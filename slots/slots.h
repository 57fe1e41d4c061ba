#pragma once
// The primary and secondary slots: assignment, the 100 ms monitor, navigation, show toggles and
// the slide-show event indicators.
#include "platform/automation.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace lx {
class Form1;
class IntervalTimer;
class ListDrag;

// One slot's controls, found by their names; `index` and `presentation` are the Form1 fields.
struct SlotControls {
    QLabel* name;
    QWidget* panel;
    QLabel* total;
    QLabel* showType;
    QLabel* current;
    QWidget* runningPicture;
    QWidget* thumbnail;
    QWidget* monitorList;
    QWidget* monitorLabel;
    QPushButton* toggle;
    int* index;
    Dispatch* presentation;
};

class Slots : public QObject {
    Q_OBJECT
public:
    explicit Slots(Form1& form);
    ~Slots() override;

    // Start-up steps of this region.
    void hideIndicators();    // Builder, DaClick
    void emptySlotsAtStart(); // both slots emptied, panels and SwapButton hidden

    // Assignment.
    void Makeprimary1Click();
    void Makescondary1Click();
    void Close1Click();
    void PPTListboxKeyDown(int key);
    void SwapButtonClick();
    void SRColorButton11Click(); // deactivate primary
    void SRColorButton8Click();  // deactivate secondary
    void ClosePowerPointFile(const QString& FileName);
    // Drag and drop of a list entry onto a slot; `source` is the object being dragged.
    bool Panel19DragOver(QObject* source) const;
    bool Controls001DragOver(QObject* source) const { return Panel19DragOver(source); }
    bool Panel23DragOver(QObject* source) const { return Panel19DragOver(source); }
    bool Controls002DragOver(QObject* source) const { return Panel19DragOver(source); }
    void Panel19DragDrop() { Makeprimary1Click(); }
    void Controls001DragDrop() { Makeprimary1Click(); }
    void Panel23DragDrop() { Makescondary1Click(); }
    void Controls002DragDrop() { Makescondary1Click(); }

    // Slot monitor.
    void primandsectimerTimer();

    // Navigation and show toggles.
    void NextSlide();
    void PreviousSlide();
    void SRColorButton2Click();
    void SRColorButton7Click();
    void SRColorButton10Click();
    void SRColorButton9Click();
    void SlideToggle001Click();
    void SlideToggle002Click();

    // Slide-show event indicators.
    void PowerPointApplication1SlideShowNextSlide();
    void PowerPointApplication1SlideShowNextBuild();
    void DaclickDisablerTimer();
    void BuilderDisablerTimer();

    const SlotControls& primary() const { return slot1; }
    const SlotControls& secondary() const { return slot2; }

private:
    void buildPanels();
    void connectControls();
    void makeSlot(bool primary);
    void emptySlot(const SlotControls& s);
    void deactivate(const SlotControls& s, bool hideSecondaryPanel, const char* thumbnailTimer);
    void slotUpdate(const SlotControls& s, const Dispatch& p, const char* thumbnailTimer);
    void showSwapButton();
    void stepSlot(const Dispatch& presentation, const char* member);
    void toggleShow(const SlotControls& s, const char* thumbnailTimer);
    void stepActive(const char* member);
    void repaintList();
    QListWidget* list() const { return list_; }
    SlotControls findSlot(const char* suffix) const;
    int selectedRow() const;
    void setThumbnailTimer(const char* name, bool on);

    Form1& f;
    // The controls, found once by name: the monitor reads them tens of times a tick.
    SlotControls slot1{}, slot2{};
    QListWidget* list_ = nullptr;
    QWidget* swapButton = nullptr;
    QPointer<IntervalTimer> thumbnailTimers[2];
    IntervalTimer* primandsectimer;
    IntervalTimer* DaclickDisabler;
    IntervalTimer* BuilderDisabler;
    std::unique_ptr<ListDrag> drag;
    // The presentation the monitor's next tick starts at, from 1: a tick that ran out of its time
    // leaves the rest to the next one.
    int monitorNext_ = 1;
    static constexpr int kMonitorWorkMs = 40;
};

} // namespace lx
