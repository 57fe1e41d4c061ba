#include "app/artwork.h"

#include <QString>

// Resources of a static library are only linked in when something refers to them.
static void initArtwork() {
    Q_INIT_RESOURCE(lecternix);
}

namespace lx::art {

QPixmap picture(const char* path) {
    static const bool loaded = (initArtwork(), true);
    (void)loaded;
    return QPixmap(QString::fromLatin1(path));
}

} // namespace lx::art
