// Filling, exchanging, emptying and closing the slots.
#include "app/form1.h"
#include "slots/slots.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace lx {

namespace {
// The name after the last path separator or drive colon.
QString bareName(const QString& name) {
    // lastIndexOf returns -1 when a separator is absent, so a plain name is kept whole;
    // "C:\talks\a.pptx" yields "a.pptx".
    const qsizetype cut = std::max({name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'), name.lastIndexOf(u':')});
    return name.mid(cut + 1);
}

// Equal when only the case of the letters A-Z differs.
bool sameIgnoringAsciiCase(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    // Only A-Z are folded, by adding 32; any other letter must match exactly.
    auto fold = [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}
} // namespace

// An index of -1 means no list row. The slot's presentation and toggle are left as they are.
void Slots::emptySlot(const SlotControls& s) {
    *s.index = -1;
    for (QLabel* l : {s.name, s.total, s.showType, s.current})
        l->clear();
    for (QWidget* w : {s.runningPicture, s.thumbnail, s.monitorList, s.monitorLabel, s.panel})
        w->hide();
}

void Slots::makeSlot(bool toPrimary) {
    const int row = selectedRow();
    // With no selection, neither slot changes.
    if (row < 0) return;
    const SlotControls target = toPrimary ? primary() : secondary();
    const SlotControls other = toPrimary ? secondary() : primary();
    target.name->setText(list()->item(row)->text());
    *target.index = row;
    // The entry moves: the other slot lets go of it, its running show now belongs to this slot.
    if (other.name->text() == target.name->text()) emptySlot(other);
    // The list is repainted after the index changes.
    repaintList();
}

void Slots::Makeprimary1Click() {
    makeSlot(true);
}

void Slots::Makescondary1Click() {
    makeSlot(false);
}

void Slots::SwapButtonClick() {
    QLabel* a = primary().name;
    QLabel* b = secondary().name;
    const QString name = a->text();
    a->setText(b->text());
    b->setText(name);
    // Only the labels and indexes change places; the next monitor tick binds each slot to the
    // presentation matching its new name.
    std::swap(f.PrimaryIndex, f.SecondaryIndex);
    repaintList();
}

void Slots::deactivate(const SlotControls& s, bool hideSecondaryPanel, const char* thumbnailTimer) {
    // The slot is emptied first, so it stays empty even if the exit call fails.
    emptySlot(s);
    repaintList();
    if (hideSecondaryPanel) secondary().panel->hide();
    // Only a toggle reading Stop marks a running show to end.
    if (s.toggle->text() != QLatin1String("Stop")) return;
    try {
        s.presentation->call(QStringLiteral("SlideShowWindow.View.Exit"));
        // If Exit throws, the toggle text and thumbnail timer stay unchanged.
        s.toggle->setText(QStringLiteral("Show"));
        setThumbnailTimer(thumbnailTimer, false);
    } catch (const AutomationError&) {
        // The show may have ended already or the presentation is gone; the slot is empty either way.
    }
}

void Slots::SRColorButton11Click() {
    // Deactivating the primary slot also hides the secondary panel.
    deactivate(primary(), true, "ScreenShotTimer001");
}

void Slots::SRColorButton8Click() {
    deactivate(secondary(), false, "ScreenShotTimer002");
}

void Slots::Close1Click() {
    const int row = selectedRow();
    if (row < 0) return;
    ClosePowerPointFile(list()->item(row)->text());
}

void Slots::PPTListboxKeyDown(int key) {
    // Delete closes the selected entry, just like the menu command.
    if (key == Qt::Key_Delete) Close1Click();
}

void Slots::ClosePowerPointFile(const QString& FileName) {
    // The monitor stays out of the whole close, deactivation included.
    f.ClosingFile = true;
    // The destructor clears ClosingFile on every exit path, including break and exceptions.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{f.ClosingFile};
    try {
        // The Presentations collection is indexed from 1 to Count.
        const int n = toCount(f.PowerPointApp.get(QStringLiteral("Presentations.Count")));
        for (int i = 1; i <= n; ++i) {
            const Dispatch p = f.PowerPointApp.get(QStringLiteral("Presentations.Item"), {i}).toObject();
            try {
                // The presentation's bare name is compared with the list text, ignoring ASCII
                // case, so "DECK.PPTX" matches "deck.pptx".
                if (!sameIgnoringAsciiCase(bareName(p.get(QStringLiteral("Name")).toString()), FileName))
                    continue;
                // The slots are compared with exact case and deactivated before Close, which ends
                // their shows first.
                if (FileName == primary().name->text()) SRColorButton11Click();
                if (FileName == secondary().name->text()) SRColorButton8Click();
                p.call(QStringLiteral("Close"));
                // Only the first matching presentation is closed.
                break;
            } catch (const AutomationError&) {
                // A failure on one presentation is logged, and the loop goes on with the next
                // index.
                f.LogMe(
                    QStringLiteral("You were a little too quick for PowerPoint to actually close - I ;-)"));
            }
        }
    } catch (const AutomationError&) {
        // A failure reading the count or an item ends the whole close.
        f.LogMe(QStringLiteral("You were a little too quick for PowerPoint to actually close - II ;-)"));
    }
}

bool Slots::Panel19DragOver(QObject* source) const {
    // Only drags coming from the list itself are accepted; a null source is refused.
    return source && source == list();
}

} // namespace lx
