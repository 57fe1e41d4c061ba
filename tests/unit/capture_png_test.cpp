/*
 * Tests encodePng, writePng and the shot naming helpers. Each encoded file is walked chunk by
 * chunk with its CRCs checked; the header fields are compared, the IDAT data is joined and
 * inflated with zlib, every row's Sub filter is undone, and the bytes are compared with the source
 * pixels before Qt's own reader must decode the same image. Further tests compare file sizes
 * across levels, check writes that replace a file or fail, and pin the exact file names, paths and
 * folder parts.
 */
#include "capture/png_writer.h"
#include "capture/shot_name.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>
#include <zlib.h>

using namespace lx;

namespace {

// PNG stores chunk lengths, header sizes and CRCs as big-endian 32-bit numbers.
quint32 be32(const uchar* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

struct Chunk {
    QByteArray type, data;
};

// Walks the file chunk by chunk, checking the signature and every CRC.
std::vector<Chunk> chunksOf(const QByteArray& png) {
    std::vector<Chunk> out;
    EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    qsizetype at = 8;
    // Every chunk is 4 length bytes, 4 type bytes, its data and 4 CRC bytes, so 12 bytes plus the
    // data; an empty IEND takes exactly 12.
    while (at + 12 <= png.size()) {
        const auto* p = reinterpret_cast<const uchar*>(png.constData() + at);
        const quint32 len = be32(p);
        if (at + 12 + qsizetype(len) > png.size()) {
            ADD_FAILURE() << "chunk runs past the end";
            break;
        }
        // The CRC covers the type and data but not the length, hence starting at p + 4 over len +
        // 4 bytes.
        const quint32 crc = quint32(crc32(0, p + 4, len + 4));
        EXPECT_EQ(crc, be32(p + 8 + len)) << "CRC of chunk at " << at;
        out.push_back({png.mid(at + 4, 4), png.mid(at + 8, len)});
        at += 12 + len;
    }
    // The walk must end exactly at the file's end, so trailing bytes fail.
    EXPECT_EQ(at, png.size());
    return out;
}

// An image with flat areas, gradients and noise, as desktops have.
QImage desktopLike(int w, int h, QImage::Format format) {
    // Built in RGB32 and converted at the end, so every format starts from the same pixels: a flat
    // top third, a gradient on the left below it and noise on the right.
    QImage img(w, h, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A fixed seed and linear congruential steps make the noise the same on every run.
            seed = seed * 1103515245u + 12345u;
            QRgb c;
            if (y < h / 3)
                c = qRgb(40, 40, 40);
            else if (x < w / 2)
                c = qRgb(x * 255 / w, y * 255 / h, (x + y) & 255);
            else
                c = qRgb(int(seed >> 24), int(seed >> 16) & 255, (x * 7) & 255);
            img.setPixel(x, y, c);
        }
    return img.convertToFormat(format);
}

QImage palettised(int w, int h, int bits) {
    // The table has 2^bits entries, and each pixel's index is (x*3 + y*5 + x*y) mod 2^bits; with 2
    // bits, pixel (1,1) gives 9 mod 4 = 1.
    QImage img(w, h, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < (1 << bits); ++i)
        table << qRgb(i * 37 & 255, 255 - (i * 11 & 255), i * 5 & 255);
    img.setColorTable(table);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, uint((x * 3 + y * 5 + x * y) % (1 << bits)));
    return img;
}

} // namespace

TEST(PngWriter, DecodesToTheSamePixelsWithTheRequiredLayout) {
    // The cases vary size down to one pixel, levels 0 to 9, one to four threads, 16- and 15-bit
    // sources and palette depths of 8, 4, 2 and 1.
    struct Case {
        const char* what;
        QImage img;
        int bits, level, threads;
    } cases[] = {
        {"one pixel", desktopLike(1, 1, QImage::Format_RGB32), 8, 0, 1},
        {"odd size", desktopLike(333, 97, QImage::Format_RGB32), 8, 6, 1},
        {"two bands", desktopLike(640, 480, QImage::Format_RGB32), 8, 1, 2},
        {"three bands", desktopLike(640, 480, QImage::Format_RGB32), 8, 1, 3},
        {"best", desktopLike(640, 480, QImage::Format_RGB32), 8, 9, 1},
        {"stored, many chunks", desktopLike(1000, 700, QImage::Format_RGB32), 8, 0, 2},
        {"a band per row", desktopLike(50, 4, QImage::Format_RGB32), 8, 1, 4},
        {"middle level", desktopLike(50, 4, QImage::Format_RGB32), 8, 5, 1},
        {"16 bits 565", desktopLike(200, 100, QImage::Format_RGB16), 8, 6, 2},
        {"15 bits 555", desktopLike(201, 99, QImage::Format_RGB555), 8, 3, 1},
        {"palette 8", palettised(300, 50, 8), 8, 1, 2},
        {"palette 4", palettised(33, 7, 4), 4, 9, 1},
        {"palette 2", palettised(13, 9, 2), 2, 0, 3},
        {"palette 1", palettised(17, 5, 1), 1, 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray png = encodePng(c.img, c.level, c.bits, c.threads);
        const bool palette = c.img.format() == QImage::Format_Indexed8;

        const auto chunks = chunksOf(png);
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.back().type, "IEND");
        EXPECT_TRUE(chunks.back().data.isEmpty());
        const auto* ihdr = reinterpret_cast<const uchar*>(chunks.front().data.constData());
        ASSERT_EQ(chunks.front().data.size(), 13);
        EXPECT_EQ(be32(ihdr), quint32(c.img.width()));
        EXPECT_EQ(be32(ihdr + 4), quint32(c.img.height()));
        EXPECT_EQ(ihdr[8], palette ? c.bits : 8);     // bit depth
        EXPECT_EQ(ihdr[9], palette ? 3 : 2);          // palette or truecolour, no alpha
        EXPECT_EQ(ihdr[10] | ihdr[11] | ihdr[12], 0); // deflate, adaptive filters, no interlace
        // Data chunks start after IHDR, or after PLTE with 3 bytes per table entry when the source
        // has a palette.
        size_t i = 1;
        if (palette) {
            ASSERT_EQ(chunks[1].type, "PLTE");
            EXPECT_EQ(chunks[1].data.size(), 3 * (1 << c.bits));
            ++i;
        }
        QByteArray stream;
        // Everything before IEND must be IDAT, each chunk from 1 to 65535 bytes, joined in order
        // into one zlib stream.
        for (; i + 1 < chunks.size(); ++i) {
            EXPECT_EQ(chunks[i].type, "IDAT");
            EXPECT_LE(chunks[i].data.size(), 65535);
            EXPECT_GT(chunks[i].data.size(), 0);
            stream += chunks[i].data;
        }

        // The zlib stream inflates to rows that each start with the Sub filter and unfilter to the source.
        const qsizetype rowBytes = 1 + (palette ? (c.img.width() * c.bits + 7) / 8 : c.img.width() * 3);
        // One spare byte lets a stream that inflates to too much fill the buffer further, which
        // the length check below catches.
        QByteArray raw(rowBytes * c.img.height() + 1, '\0');
        uLongf rawLen = uLongf(raw.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawLen,
                             reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size())),
                  Z_OK);
        ASSERT_EQ(qsizetype(rawLen), rowBytes * c.img.height());
        // The Sub filter subtracts the byte bpp places to the left: 3 for RGB, 1 for palette rows,
        // as PNG uses one byte below 8 bits.
        const int bpp = palette ? 1 : 3;
        // Sources are compared as RGB32, so 16- and 15-bit images are judged by their converted
        // colours.
        const QImage rgb = c.img.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < c.img.height(); ++y) {
            auto* row = reinterpret_cast<uchar*>(raw.data() + y * rowBytes);
            ASSERT_EQ(row[0], 1) << "filter of row " << y;
            // Undone left to right in place, so each byte adds a neighbour that is already
            // restored; the first bpp bytes have no neighbour and stay as stored.
            for (qsizetype k = 1 + bpp; k < rowBytes; ++k)
                row[k] = uchar(row[k] + row[k - bpp]);
            for (int x = 0; x < c.img.width(); ++x) {
                if (palette) {
                    const int bitPos = x * c.bits;
                    // Indices are packed from the high bits down: with 2 bits at x = 5, bitPos is
                    // 10, so the value is in row[2] shifted right by 4.
                    const int v = (row[1 + bitPos / 8] >> (8 - c.bits - bitPos % 8)) & ((1 << c.bits) - 1);
                    ASSERT_EQ(v, c.img.pixelIndex(x, y)) << x << "," << y;
                } else {
                    const QRgb p = rgb.pixel(x, y);
                    const uchar* s = row + 1 + x * 3;
                    ASSERT_EQ(qRgb(s[0], s[1], s[2]), p) << x << "," << y;
                }
            }
        }

        // Qt's own PNG reader agrees.
        QImage decoded = QImage::fromData(png, "PNG");
        ASSERT_FALSE(decoded.isNull());
        decoded = decoded.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(decoded, rgb);
    }
}

TEST(PngWriter, HigherLevelsMakeSmallerFiles) {
    const QImage img = desktopLike(1200, 900, QImage::Format_RGB32); // large enough for one band per core
    // Unfiltered size: one filter byte plus 3 bytes per pixel for each of 900 rows.
    const qsizetype raw = (1 + 1200 * 3) * 900;
    const qsizetype s0 = encodePng(img, 0).size(), s1 = encodePng(img, 1).size(),
                    s9 = encodePng(img, 9).size();
    // Level 0 adds a little framing to the raw rows, under one percent, and each higher level must
    // give a strictly smaller file.
    EXPECT_GT(s0, raw);
    EXPECT_LT(s0, raw + raw / 100);
    EXPECT_LT(s1, s0);
    EXPECT_LT(s9, s1);
    EXPECT_EQ(QImage::fromData(encodePng(img, 9), "PNG").convertToFormat(QImage::Format_RGB32), img);
}

TEST(PngWriter, WriteFailsOnAnUnwritablePathAndReplacesAnExistingFile) {
    const QImage img = desktopLike(20, 10, QImage::Format_RGB32);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    {
        // A larger file already at the path shows that writePng replaces it rather than writing
        // over its start.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    writePng(img, 6, 8, path);
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), img);
    // Below a regular file no folder can exist, whoever runs the test.
    EXPECT_THROW(writePng(img, 6, 8, path + QStringLiteral("/b.png")), std::runtime_error);
    // A null image cannot be encoded.
    EXPECT_THROW(encodePng(QImage(), 6), std::runtime_error);
}

// The name is "Shot", the date, then time with dots and the milliseconds as four digits: 42 ms
// gives 0042; the year is not padded, so year 999 stays three digits.
TEST(ShotName, FileNames) {
    struct Case {
        QDate d;
        QTime t;
        const char* name;
    } cases[] = {
        {{2024, 3, 7}, {14, 5, 9, 42}, "Shot 2024-03-07 14.05.09.0042.png"},
        {{2025, 1, 1}, {0, 0, 0, 5}, "Shot 2025-01-01 00.00.00.0005.png"},
        {{2024, 12, 31}, {23, 59, 59, 999}, "Shot 2024-12-31 23.59.59.0999.png"},
        {{2024, 2, 29}, {0, 0, 0, 0}, "Shot 2024-02-29 00.00.00.0000.png"},
        {{999, 10, 10}, {9, 8, 7, 100}, "Shot 999-10-10 09.08.07.0100.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shotFileName(QDateTime(c.d, c.t)), QString::fromLatin1(c.name));
}

// shotPath joins with one slash without collapsing, so a trailing slash in the folder gives a
// double slash; folderPart keeps everything up to and including the last slash.
TEST(ShotName, PathsAndFolders) {
    struct Case {
        const char *folder, *path, *folderBack;
    } cases[] = {
        {"/home/u/Shots", "/home/u/Shots/N.png", "/home/u/Shots/"},
        {"/home/u/Shots/", "/home/u/Shots//N.png", "/home/u/Shots//"},
        {"rel", "rel/N.png", "rel/"},
        {"/", "//N.png", "//"},
    };
    for (const auto& c : cases) {
        const QString path = shotPath(QString::fromLatin1(c.folder), QStringLiteral("N.png"));
        EXPECT_EQ(path, QString::fromLatin1(c.path));
        EXPECT_EQ(folderPart(path), QString::fromLatin1(c.folderBack));
    }
    EXPECT_EQ(folderPart(QString()), QString());
}
