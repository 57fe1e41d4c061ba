#pragma once
// Pictures of the presentation band's status: the presentation program and an open file.
#include <QPixmap>

namespace lx {
QPixmap presentationProgramPicture();
QPixmap openFilePicture();
} // namespace lx
