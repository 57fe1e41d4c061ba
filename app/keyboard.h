#pragma once
// Keyboard reach for pictures and texts that act when clicked: Tab stops at them, Space and Return
// press them as a click does, and a thin frame shows where the focus is.
class QLabel;
class QWidget;

namespace lx {

void makePressable(QLabel* label);
bool isPressable(const QWidget* w);
// Sends `w` the left click (press and release at its centre) that its owner listens for.
void clickLikeMouse(QWidget* w);

} // namespace lx
