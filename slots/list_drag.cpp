/*
 * Filters events for the presentation list, its viewport and four slot drop targets. On the
 * viewport it records a left press and turns a move of at least DragDistance into a drag that
 * carries the first selected entry's text as MimeType; a right press is swallowed and the popup
 * menu opens instead. Keys on the list reach Slots and still reach the list. On the targets, a
 * drag of MimeType is accepted only when the matching DragOver of Slots allows it, and a drop
 * calls the matching DragDrop.
 */
#include "slots/list_drag.h"

#include "app/form1.h"
#include "slots/slots.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>

namespace lx {

namespace {
// onTarget dispatches by these names, and any name other than the first three goes to the
// Controls002 handlers.
const char* const Targets[] = {"Panel19", "Controls001", "Panel23", "Controls002"};
// The pointer travel that turns a press into a drag.
constexpr int DragDistance = 5;
} // namespace

ListDrag::ListDrag(Slots& slots, Form1& form) : s(slots), f(form) {
    auto* list = f.control<QListWidget>("PPTListbox");
    list->installEventFilter(this);
    // Mouse events arrive at the viewport and keys at the list itself, so both are filtered.
    list->viewport()->installEventFilter(this);
    for (const char* name : Targets) {
        QWidget* w = f.control(name);
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
}

bool ListDrag::eventFilter(QObject* watched, QEvent* event) {
    auto* list = f.control<QListWidget>("PPTListbox");
    if (watched == list->viewport()) return onList(event);
    if (watched == list) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Returning false afterwards lets the list handle the same key too.
            f.guarded([&] { s.PPTListboxKeyDown(key); });
        }
        return false;
    }
    return onTarget(watched, event);
}

bool ListDrag::onList(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Swallowing the right press keeps the selection unchanged under the popup menu.
        if (e->button() == Qt::RightButton) return true; // the menu acts on the selection as it is
        if (e->button() == Qt::LeftButton) {
            // The left press still reaches the list, so the entry is selected before any drag
            // starts.
            pressedAt = e->position().toPoint();
            armed = true;
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!armed || !(e->buttons() & Qt::LeftButton)) return false;
        // Manhattan length: 3 right and 2 down gives 5 and starts a drag, while 2 and 2 gives 4
        // and does not.
        if ((e->position().toPoint() - pressedAt).manhattanLength() >= DragDistance) {
            // Disarming first means one press starts at most one drag.
            armed = false;
            startDrag();
        }
        return true; // a held button moving over the list does not pick another entry
    }
    case QEvent::MouseButtonRelease:
        // Releasing without a drag just disarms.
        armed = false;
        return false;
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        f.control<QMenu>("PopupMenu2")->popup(e->globalPos());
        return true;
    }
    default:
        return false;
    }
}

void ListDrag::startDrag() {
    auto* list = f.control<QListWidget>("PPTListbox");
    auto* drag = new QDrag(list);
    auto* data = new QMimeData;
    const auto items = list->selectedItems();
    // Only the first selected entry is carried; with no selection the data is empty but still has
    // MimeType.
    data->setData(QLatin1String(MimeType), items.isEmpty() ? QByteArray() : items.first()->text().toUtf8());
    drag->setMimeData(data);
    // Copy is the default action, so the entry stays in the list after a drop.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

bool ListDrag::onTarget(QObject* target, QEvent* event) {
    const QByteArray name = target->objectName().toLatin1();
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        bool accept = false;
        // Data without MimeType is refused without asking Slots.
        if (e->mimeData()->hasFormat(QLatin1String(MimeType))) {
            if (name == "Panel19")
                accept = s.Panel19DragOver(e->source());
            else if (name == "Controls001")
                accept = s.Controls001DragOver(e->source());
            else if (name == "Panel23")
                accept = s.Panel23DragOver(e->source());
            else
                accept = s.Controls002DragOver(e->source());
        }
        if (!accept) {
            e->ignore(); // files and foreign drags go on to the window
            return false;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        // DragEnter and DragMove only accept; only Drop runs the slot's handler.
        if (event->type() == QEvent::Drop)
            f.guarded([&] {
                if (name == "Panel19")
                    s.Panel19DragDrop();
                else if (name == "Controls001")
                    s.Controls001DragDrop();
                else if (name == "Panel23")
                    s.Panel23DragDrop();
                else
                    s.Controls002DragDrop();
            });
        return true;
    }
    default:
        return false;
    }
}

} // namespace lx
