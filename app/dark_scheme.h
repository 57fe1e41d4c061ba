#pragma once
class QWidget;
namespace lx {
// The window's dark colours for every role the regions do not set themselves.
void applyDarkScheme(QWidget& window);
} // namespace lx
