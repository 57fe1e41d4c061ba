#pragma once
// PPTListbox's looks: owner-drawn entries of fixed height, drawn by PowerPointLink::PPTListboxDrawItem.
class QListWidget;

namespace lx {
class PowerPointLink;

void setUpPresentationList(QListWidget& list, PowerPointLink& link);

} // namespace lx
