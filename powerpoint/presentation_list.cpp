/*
 * Gives PPTListbox owner-drawn entries. A delegate installed on the list hands each row's painting
 * to PowerPointLink::PPTListboxDrawItem and reports a fixed 20-pixel height, while
 * setUpPresentationList sets the dark palette, the font and single selection.
 */
#include "powerpoint/presentation_list.h"

#include "app/form1.h"
#include "app/widgets.h"
#include "powerpoint/powerpoint_link.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace lx {

namespace {
constexpr int EntryHeight = 20;
const QColor ListBackground(0x31, 0x31, 0x31);

class DrawItemDelegate : public QStyledItemDelegate {
public:
    DrawItemDelegate(QObject* parent, PowerPointLink& link) : QStyledItemDelegate(parent), link_(link) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Saved and restored around each row so that the pen and font set while drawing do not
        // carry over to the next row.
        painter->save();
        link_.PPTListboxDrawItem(*painter, index.row(), option.rect,
                                 option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }
    // The height is fixed and the width follows the view, in line with setUniformItemSizes below,
    // so the list can size rows without asking each one.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), EntryHeight);
    }

private:
    PowerPointLink& link_;
};
} // namespace

void setUpPresentationList(QListWidget& list, PowerPointLink& link) {
    // The list is the delegate's parent, so the delegate is deleted with the list.
    list.setItemDelegate(new DrawItemDelegate(&list, link));
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setUniformItemSizes(true);
    list.setFrameShape(QFrame::NoFrame);
    list.setFont(tahoma(13));
    list.setToolTip(QStringLiteral("Right click to menu or drag and drop to panels below"));
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setAutoFillBackground(true);
    QPalette pal = list.palette();
    pal.setColor(QPalette::Base, ListBackground);
    pal.setColor(QPalette::Window, ListBackground);
    list.setPalette(pal);
}

void PowerPointLink::PPTListboxDrawItem(QPainter& painter, int index, const QRect& rect, bool selected) {
    painter.fillRect(rect, selected ? QColor(0x6F, 0x6F, 0x6F) : ListBackground);
    QColor text(0xC0, 0xC0, 0xC0);
    // Secondary is checked first, so an index that is both is drawn yellow; the primary is orange
    // and every other row light grey.
    if (index == f.SecondaryIndex)
        text = QColor(0xFF, 0xFF, 0x00);
    else if (index == f.PrimaryIndex)
        text = QColor(0xFF, 0x80, 0x00);
    painter.setPen(text);
    painter.setFont(PPTListbox->font());
    const QListWidgetItem* item = PPTListbox->item(index);
    // The background is already filled for a row index with no item; only the text is skipped.
    if (!item) return;
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     visibleText(item->text()));
}

} // namespace lx
