// The once-a-second watcher: keeps the presentation program attached (starting it again when it has
// gone), shows its version and the open-file count, and mirrors its open presentations into PPTListbox.
#include "app/form1.h"
#include "powerpoint/powerpoint_application.h"
#include "powerpoint/powerpoint_link.h"

#include <QLabel>
#include <QListWidget>

namespace lx {

namespace {
const QString ProgId = QStringLiteral("PowerPoint.Application");

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QString failureText(const std::exception& e) {
    if (const auto* a = dynamic_cast<const AutomationError*>(&e)) return a->message();
    return QString::fromStdString(e.what());
}
} // namespace

// Only exact matches count: "16.0" gives "2016, 2019, 365", while "16" or "9.0" give an empty
// label.
QString PowerPointLink::versionLabel(const QString& version) {
    static const std::pair<const char*, const char*> table[] = {
        {"10.0", "XP"},   {"11.0", "2003"}, {"12.0", "2007"},
        {"14.0", "2010"}, {"15.0", "2013"}, {"16.0", "2016, 2019, 365"},
    };
    for (const auto& [v, label] : table)
        if (version == QLatin1String(v)) return QString::fromLatin1(label);
    return QString();
}

QString PowerPointLink::statusText(const QString& version) {
    // Either test is enough: "LibreOffice Impress 7.4" is shown unchanged, "16.0" becomes
    // "PowerPoint 2016, 2019, 365", and an unknown "9.0" becomes "PowerPoint " with nothing after
    // it.
    if (version.startsWith(QLatin1String("LibreOffice ")) || version.contains(QLatin1String(" Impress")))
        return version;
    return QStringLiteral("PowerPoint ") + versionLabel(version);
}

// Returns the band to its unattached look, with Label1 red again and Panel1 hidden.
void PowerPointLink::enterWaitingDisplay() {
    Pptimage->hide();
    File_opened->hide();
    PPTListbox->clear();
    PPTListbox->hide();
    PPTListboxLabel->hide();
    Label17->hide();
    for (const char* shot : {"PowerPointShot001", "PowerPointShot002"})
        f.control<QLabel>(shot)->clear();
    Label1->setText(QStringLiteral("Waiting for PowerPoint"));
    setTextColour(Label1, QColor(0xFF, 0x00, 0x00));
    f.control("Panel1")->hide();
}

// A cycle runs three stages, each with its own catch: attaching and reconnecting events, the
// version text, and the count and list. Only a failure in the first stage ends the cycle; the
// other two fail silently or to the log, and the next tick tries again.
void PowerPointLink::CheckPowerPointTimerTimer() {
    try {
        try {
            f.PowerPointApp = f.platform.automation.getActiveObject(ProgId);
        } catch (const std::exception&) {
            f.LogMe(QStringLiteral("-----------> E0"));
            enterWaitingDisplay();
            try {
                f.PowerPointApp = f.platform.automation.createObject(ProgId);
                f.PowerPointApp.put(QStringLiteral("Visible"), true);
                f.LogMe(QStringLiteral("-----------> PowerPointApp restarted"));
            } catch (const std::exception&) {
                f.LogMe(QStringLiteral("-----------> Failed to restart PowerPoint"));
                return;
            }
        }
        Pptimage->show();
        f.control("Panel1")->show();
        // Called every second; Connect does nothing while subscribed to the same instance, so in
        // effect it resubscribes only after a restart.
        if (events_) events_->Connect();
    } catch (const std::exception&) {
        enterWaitingDisplay();
        f.LogMe(QStringLiteral("-----------> E1"));
        return;
    }

    try {
        // A failing Version read leaves Label1's text and colour as they were.
        Label1->setText(statusText(f.PowerPointApp.get(QStringLiteral("Version")).toString()));
        setTextColour(Label1, QColor(0xFC, 0xFC, 0xFC));
    } catch (const std::exception&) {
    }

    try {
        updateCountAndList();
    } catch (const std::exception& e) {
        f.LogMe(QStringLiteral("Error: ") + failureText(e));
    }
}

void PowerPointLink::updateCountAndList() {
    // Both count widgets are hidden first and shown again only for a positive count, so a zero
    // count, or a failure before the count is known, leaves them hidden.
    File_opened->hide();
    Label17->hide();
    const Dispatch presentations = f.PowerPointApp.object(QStringLiteral("Presentations"));
    const int n = presentations.get(QStringLiteral("Count")).toInt();
    if (n > 0) {
        PPTListbox->show();
        PPTListboxLabel->show();
        File_opened->show();
        Label17->setText(QString::number(n) +
                         (n == 1 ? QStringLiteral(" file open") : QStringLiteral(" files open")));
        Label17->show();
    }

    // A failure while comparing or rebuilding ends both quietly; a later cycle finds the difference.
    try {
        const auto count = [&] { return presentations.get(QStringLiteral("Count")).toInt(); };
        const auto item = [&](int i) { return presentations.call(QStringLiteral("Item"), {i}).toObject(); };
        // A size mismatch skips the name check; otherwise each name is compared with the entry at
        // the same position, Item being 1-based and the list 0-based.
        bool differs = n != PPTListbox->count();
        if (!differs) {
            // Count is read again here, so a presentation opened since n was read finds no entry
            // at i - 1 and marks a difference.
            const int total = count();
            for (int i = 1; i <= total; ++i) {
                const Dispatch p = item(i);
                try {
                    const QListWidgetItem* entry = PPTListbox->item(i - 1);
                    if (!entry || p.get(QStringLiteral("Name")).toString() != entry->text()) differs = true;
                } catch (const std::exception&) {
                    differs = true;
                }
            }
        }
        // Rebuilt from scratch in the program's Item order; a failure part way leaves a partial
        // list, which the next cycle sees as different.
        if (differs) {
            PPTListbox->clear();
            const int total = count();
            for (int i = 1; i <= total; ++i)
                PPTListbox->addItem(item(i).get(QStringLiteral("Name")).toString());
        }
    } catch (const std::exception&) {
    }
}

} // namespace lx
