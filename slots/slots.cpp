#include "slots/slots.h"

#include "app/form1.h"
#include "platform/interval_timer.h"
#include "slots/list_drag.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace lx {

Slots::Slots(Form1& form) : QObject(&form), f(form) {
    buildPanels();
    primandsectimer = new IntervalTimer(&f, QStringLiteral("primandsectimer"), 100, true);
    primandsectimer->onTimer = f.handler([this] { primandsectimerTimer(); });
    DaclickDisabler = new IntervalTimer(&f, QStringLiteral("DaclickDisabler"), 0, true);
    DaclickDisabler->onTimer = f.handler([this] { DaclickDisablerTimer(); });
    BuilderDisabler = new IntervalTimer(&f, QStringLiteral("BuilderDisabler"), 0, true);
    BuilderDisabler->onTimer = f.handler([this] { BuilderDisablerTimer(); });
    connectControls();
    drag = std::make_unique<ListDrag>(*this, f);
}

Slots::~Slots() = default;

SlotControls Slots::primary() const {
    return {f.control<QLabel>("Labelname001"),
            f.control("Controls001"),
            f.control<QLabel>("LabelSlideTotalNum001"),
            f.control<QLabel>("LabelShowType001"),
            f.control<QLabel>("LabelCurrentslide001"),
            f.control("SlideShowImage001"),
            f.control("PowerPointShot001"),
            f.control("MonitorListBox001"),
            f.control("ChooseMonitorLabel001"),
            f.control<QPushButton>("SlideToggle001"),
            &f.PrimaryIndex,
            &f.PrimaryPresentation};
}

SlotControls Slots::secondary() const {
    return {f.control<QLabel>("Labelname002"),
            f.control("Controls002"),
            f.control<QLabel>("LabelSlideTotalNum002"),
            f.control<QLabel>("LabelShowType002"),
            f.control<QLabel>("LabelCurrentslide002"),
            f.control("SlideShowImage002"),
            f.control("PowerPointShot002"),
            f.control("MonitorListBox002"),
            f.control("ChooseMonitorLabel002"),
            f.control<QPushButton>("SlideToggle002"),
            &f.SecondaryIndex,
            &f.SecondaryPresentation};
}

void Slots::hideIndicators() {
    f.control("Builder")->hide();
    f.control("DaClick")->hide();
}

void Slots::emptySlotsAtStart() {
    for (const SlotControls& s : {primary(), secondary()}) {
        for (QLabel* l : {s.name, s.total, s.showType, s.current})
            l->clear();
        for (QWidget* w : {s.runningPicture, s.thumbnail, s.monitorList, s.monitorLabel, s.panel})
            w->hide();
    }
    f.control("SwapButton")->hide();
}

QListWidget* Slots::list() const {
    return f.control<QListWidget>("PPTListbox");
}

int Slots::selectedRow() const {
    const auto items = list()->selectedItems();
    return items.isEmpty() ? -1 : list()->row(items.first());
}

void Slots::repaintList() {
    list()->viewport()->update();
}

void Slots::setThumbnailTimer(const char* name, bool on) {
    // Owned by the thumbnail capture; the timer keeps its countdown when the state is unchanged.
    if (auto* t = f.findChild<IntervalTimer*>(QLatin1String(name))) t->setEnabled(on);
}

void Slots::showSwapButton() {
    // A control's own visibility flag, whatever its window shows.
    f.control("SwapButton")
        ->setVisible(!f.control("Controls001")->isHidden() && !f.control("Controls002")->isHidden());
}

} // namespace lx
