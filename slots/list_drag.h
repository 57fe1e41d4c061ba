#pragma once
// Mouse and key input of the presentation list for the slots: the context menu without changing
// the selection, the Delete key, dragging an entry, and the slot panels as drop targets.
#include <QObject>
#include <QPoint>

namespace lx {
class Form1;
class Slots;

class ListDrag : public QObject {
    Q_OBJECT
public:
    // The type of the drag data; other drags (files, text) are never taken by a slot.
    static constexpr const char* MimeType = "application/x-lecternix-list-entry";

    ListDrag(Slots& slots, Form1& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onList(QEvent* event);
    bool onTarget(QObject* target, QEvent* event);
    void startDrag();

    Slots& s;
    Form1& f;
    QPoint pressedAt;
    bool armed = false;
};

} // namespace lx
