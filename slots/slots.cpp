/*
 * Ties the two slot panels, the presentation list and three interval timers to Form1's controls.
 * The constructor finds the list and SwapButton, builds both panels, and only then caches each
 * slot's controls, since findSlot looks up labels that buildPanels creates. After that it makes
 * the timers and connects the buttons and menu actions. The drag helper comes last, once all of
 * this exists.
 */
#include "slots/slots.h"

#include "app/form1.h"
#include "platform/interval_timer.h"
#include "slots/list_drag.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace lx {

Slots::Slots(Form1& form) : QObject(&form), f(form) {
    list_ = f.control<QListWidget>("PPTListbox");
    swapButton = f.control("SwapButton");
    buildPanels();
    slot1 = findSlot("001");
    slot2 = findSlot("002");
    // primandsectimer runs every 100 ms. The two disabler timers are made with a 0 interval.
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

// The suffix "001" gives the primary slot, and any other suffix the secondary. index and
// presentation point straight at the matching Form1 fields, so writes through them change the
// form.
SlotControls Slots::findSlot(const char* suffix) const {
    auto n = [&](const char* stem) { return (QByteArray(stem) + suffix); };
    auto get = [&](const char* stem) { return f.control(n(stem).constData()); };
    const bool primary = QByteArray(suffix) == "001";
    return {f.control<QLabel>(n("Labelname").constData()),
            get("Controls"),
            f.control<QLabel>(n("LabelSlideTotalNum").constData()),
            f.control<QLabel>(n("LabelShowType").constData()),
            f.control<QLabel>(n("LabelCurrentslide").constData()),
            get("SlideShowImage"),
            get("PowerPointShot"),
            get("MonitorListBox"),
            get("ChooseMonitorLabel"),
            f.control<QPushButton>(n("SlideToggle").constData()),
            primary ? &f.PrimaryIndex : &f.SecondaryIndex,
            primary ? &f.PrimaryPresentation : &f.SecondaryPresentation};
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
    swapButton->hide();
}

// Returns -1 when nothing is selected, otherwise the row of the first selected item.
int Slots::selectedRow() const {
    const auto items = list()->selectedItems();
    return items.isEmpty() ? -1 : list()->row(items.first());
}

void Slots::repaintList() {
    list()->viewport()->update();
}

// "ScreenShotTimer001" uses cache entry 0 and any other name entry 1. While the cached pointer is
// null, the lookup is retried, and if still not found the call does nothing.
void Slots::setThumbnailTimer(const char* name, bool on) {
    // Owned by the thumbnail capture, which makes them after this region; the timer keeps its
    // countdown when the state is unchanged.
    QPointer<IntervalTimer>& t =
        thumbnailTimers[QLatin1String(name) == QLatin1String("ScreenShotTimer001") ? 0 : 1];
    if (!t) t = f.findChild<IntervalTimer*>(QLatin1String(name));
    if (t) t->setEnabled(on);
}

// Shown only while neither slot's panel is hidden, that is, when both slots are filled.
void Slots::showSwapButton() {
    // A control's own visibility flag, whatever its window shows.
    swapButton->setVisible(!slot1.panel->isHidden() && !slot2.panel->isHidden());
}

} // namespace lx
