/*
 * Adds Tahoma from the Wine font files only when no family named Tahoma is installed; a file that
 * is missing just fails to load.
 */
#include "app/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace lx {

void loadFonts() {
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) return;
    for (const char* f : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QLatin1String(f));
}

} // namespace lx
