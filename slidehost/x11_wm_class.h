#pragma once
// Each window needs its own window class (presentation frame, show screen), but Qt gives the
// whole program one; this sets it on the native window before the window is mapped.
#include <QString>

class QWidget;

namespace lx::slidehost {

void setWindowClass(QWidget& w, const QString& className);

} // namespace lx::slidehost
