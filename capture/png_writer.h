#pragma once
// PNG encoder for screenshots. Truecolour 8 bits per sample without alpha for RGB32, RGB16 and
// RGB555 pictures; a palette image of `paletteBits` (1, 2, 4 or 8) for Indexed8 pictures. No
// interlacing, every row filtered with Sub, deflate at `level` 0..9, and only the chunks IHDR,
// PLTE (palette images), IDAT (at most 65,535 bytes each) and IEND.
//
// Level 1 deflates with zlib on several cores: each band of rows on its own thread, seeded
// with the preceding 32 KiB as its dictionary, the bands joined into one zlib stream. Levels 2 to 9
// use libdeflate, whose single stream at these levels is faster than zlib's on all cores; level 0
// (stored) is one zlib stream on one core.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace lx {

// `threads` (levels 0 and 1) 0: one band per core for large pictures; n: n bands (at most one per row).
QByteArray encodePng(const QImage& image, int level, int paletteBits = 8, int threads = 0);

// Writes the file, replacing one of the same name. Throws std::runtime_error when the picture
// cannot be encoded, std::system_error (the system's reason) when the file cannot be written; a
// partly written file is removed.
void writePng(const QImage& image, int level, int paletteBits, const QString& path);
// The same for a path given by its bytes, as file names are on Linux.
void writePng(const QImage& image, int level, int paletteBits, const QByteArray& path);

} // namespace lx
