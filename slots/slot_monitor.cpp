// The 100 ms slot monitor: binds each slot to the open presentation of its name and shows its state.
#include "app/form1.h"
#include "slots/slots.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace lx {

namespace {
bool listHolds(QListWidget* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name) return true;
    return false;
}
} // namespace

// Ticks never nest: the timer skips a tick that comes due while this one dispatches events. Nothing
// is carried across a dispatch but n and i; names, controls and the presentation are read afresh.
// A tick walks the presentations for a bounded time and the next one goes on where it stopped, so
// however many there are the window stays with its user.
void Slots::primandsectimerTimer() {
    if (f.ClosingFile) return;
    try {
        for (const SlotControls& s : {primary(), secondary()})
            if (!listHolds(list(), s.name->text())) s.panel->hide();
        showSwapButton();
        QCoreApplication::processEvents();

        try {
            f.PowerPointApp.get(QStringLiteral("Presentations.Count"));
        } catch (const AutomationError&) {
            return; // not attached, quit or busy
        }

        QElapsedTimer work;
        work.start();
        try {
            const int n = toCount(f.PowerPointApp.get(QStringLiteral("Presentations.Count")));
            int i = monitorNext_ <= n ? monitorNext_ : 1;
            monitorNext_ = 1;
            for (; i <= n; ++i) {
                if (work.elapsed() >= kMonitorWorkMs) {
                    monitorNext_ = i;
                    break;
                }
                QCoreApplication::processEvents();
                const Dispatch p = f.PowerPointApp.object(QStringLiteral("Presentations"), {i});
                // An empty slot name matches no presentation; the name is read all the same.
                const SlotControls& first = primary();
                if (p.get(QStringLiteral("Name")).toString() == first.name->text() &&
                    !first.name->text().isEmpty())
                    slotUpdate(first, p, "ScreenShotTimer001");
                const SlotControls& second = secondary();
                if (p.get(QStringLiteral("Name")).toString() == second.name->text() &&
                    !second.name->text().isEmpty())
                    slotUpdate(second, p, "ScreenShotTimer002");
            }
        } catch (const AutomationError& e) {
            f.LogMe(QStringLiteral("Error: ") + e.message());
        }
        showSwapButton();
    } catch (const AutomationError&) {
        // Any other failure ends the tick silently.
    }
}

void Slots::slotUpdate(const SlotControls& s, const Dispatch& p, const char* thumbnailTimer) {
    // U1
    *s.presentation = p;
    s.panel->show();
    // U2
    int slides = 0;
    try {
        slides = toCount(p.get(QStringLiteral("Slides.Count")));
    } catch (const AutomationError&) {
    }
    s.total->setText(QString::number(slides));
    // U3: failures here end the monitor's loop.
    const Variant settings = p.get(QStringLiteral("SlideShowSettings"));
    if (!settings.isEmpty()) {
        const int type = settings.toObject().get(QStringLiteral("ShowType")).toInt();
        struct Row {
            int type;
            const char* text;
            bool chooser;
        };
        static const Row rows[] = {
            {1, "Speaker (fullscreen)", true}, {3, "Kiosk (fullscreen)", true}, {4, "Window", false}};
        const Row* row =
            std::find_if(std::begin(rows), std::end(rows), [&](const Row& r) { return r.type == type; });
        if (row == std::end(rows)) {
            s.showType->setText(QStringLiteral("Unknown"));
        } else {
            s.showType->setText(QLatin1String(row->text));
            s.monitorList->setVisible(row->chooser);
            s.monitorLabel->setVisible(!s.monitorList->isHidden());
        }
    }
    // U4
    try {
        p.get(QStringLiteral("SlideShowWindow.View.Slide.SlideNumber"));
        s.runningPicture->show();
        s.thumbnail->setVisible(!s.runningPicture->isHidden());
        s.toggle->setText(QStringLiteral("Stop"));
        setThumbnailTimer(thumbnailTimer, true);
        s.current->setText(
            QString::number(p.get(QStringLiteral("SlideShowWindow.View.CurrentShowPosition")).toInt()));
    } catch (const AutomationError&) {
        s.runningPicture->hide();
        s.thumbnail->setVisible(!s.runningPicture->isHidden());
        s.toggle->setText(QStringLiteral("Show"));
        setThumbnailTimer(thumbnailTimer, false);
        s.current->setText(QStringLiteral(" "));
    }
}

} // namespace lx
