/*
 * Encodes a QImage as a PNG, either returned as bytes or written to a file. Images that are not
 * RGB32, RGB16, RGB555 or 8-bit indexed are converted to RGB32. Every row is Sub-filtered by
 * RowFilter. Levels 2 to 9 compress the whole picture with libdeflate and then cut the result into
 * IDAT chunks. Levels 0 and 1 split the rows into bands that threads deflate with zlib straight
 * into chunk buffers; the bands form one stream, whose checksum encode combines and stores in the
 * last chunk. A process-wide Workspace is reused under a try-lock, and an encoding that finds it
 * busy allocates its own.
 */
#include "capture/png_writer.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libdeflate.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LX_X86 1
#endif

namespace lx {

namespace {

// Largest amount of data put into one IDAT chunk here, and the size of deflate's history window.
constexpr int MaxChunk = 65535;
constexpr int Window = 32768;

// PNG stores every length and CRC as a big-endian 32-bit value.
void put32(uchar* p, quint32 v) {
    p[0] = uchar(v >> 24);
    p[1] = uchar(v >> 16);
    p[2] = uchar(v >> 8);
    p[3] = uchar(v);
}

// zlib does the deflating; libdeflate's checksums use the processor's vector units.
quint32 crc(const uchar* p, qsizetype n) {
    return libdeflate_crc32(0, p, size_t(n));
}

// Sub filter of 32-bit pixels into RGB bytes, `from` pixel onwards, in plain code.
void subRgb32(const quint32* s, uchar* d, int from, int w) {
    // When starting mid-row, the left neighbour is read from s[from - 1], so finishing a row from
    // any pixel gives the same bytes as a full pass. That lets the SSSE3 version hand its tail to
    // this one.
    uchar pr = from ? uchar(s[from - 1] >> 16) : 0, pg = from ? uchar(s[from - 1] >> 8) : 0,
          pb = from ? uchar(s[from - 1]) : 0;
    d += 3 * from;
    for (int x = from; x < w; ++x) {
        const quint32 p = s[x];
        const uchar r = uchar(p >> 16), g = uchar(p >> 8), b = uchar(p);
        // Subtraction wraps modulo 256: r = 10 after pr = 250 gives 16.
        d[0] = uchar(r - pr);
        d[1] = uchar(g - pg);
        d[2] = uchar(b - pb);
        d += 3;
        pr = r, pg = g, pb = b;
    }
}

#ifdef LX_X86
// Four pixels at a time: subtract the pixel to the left byte by byte, then drop the unused byte and
// put red, green, blue in order. Each store writes four bytes beyond its twelve; the next one
// overwrites them, and the loop stops early enough to stay inside the row.
__attribute__((target("ssse3"))) void subRgb32Ssse3(const quint32* s, uchar* d, int w) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    // Pixel 0 is done in plain code because it has no left pixel to load. The bound x + 6 <= w
    // keeps each 16-byte store inside the row's 3w bytes: with w = 7, x = 1 converts pixels 1 to 4
    // and writes bytes 3 to 18 of 21, then pixels 5 and 6 go to the tail.
    if (w >= 7) {
        subRgb32(s, d, 0, 1);
        for (x = 1; x + 6 <= w; x += 4) {
            const __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x - 1));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 3 * x),
                             _mm_shuffle_epi8(_mm_sub_epi8(cur, left), order));
        }
    }
    // Finishes from x; rows under seven pixels are done entirely here from x = 0.
    subRgb32(s, d, x, w);
}
// Evaluated once at start-up, so rows do not query the processor.
const bool HaveSsse3 = __builtin_cpu_supports("ssse3");
#endif

// One row of the picture as PNG bytes: filter type 1 (Sub), then the row with each byte minus the
// byte one pixel (at least one byte) to its left.
class RowFilter {
public:
    // Keeps a reference to `img`, which must outlive the filter. Each row is the filter byte plus
    // packed pixels: a 10-pixel row at 4 bits takes 1 + (40 + 7) / 8 = 6 bytes, while a 1920-pixel
    // RGB row takes 1 + 5760 = 5761 bytes.
    RowFilter(const QImage& img, int paletteBits) : img_(img), bits_(paletteBits) {
        const int w = img.width();
        switch (img.format()) {
        case QImage::Format_Indexed8:
            rowBytes_ = 1 + (qsizetype(w) * bits_ + 7) / 8;
            break;
        default:
            rowBytes_ = 1 + qsizetype(w) * 3;
        }
    }
    qsizetype rowBytes() const { return rowBytes_; }

    void operator()(int y, uchar* out) const {
        // Filter type 1 is Sub, so a decoder adds each byte's left neighbour back.
        out[0] = 1;
        uchar* d = out + 1;
        const int w = img_.width();
        const uchar* line = img_.constScanLine(y);
        switch (img_.format()) {
        case QImage::Format_RGB32: {
            const auto* s = reinterpret_cast<const quint32*>(line);
#ifdef LX_X86
            if (HaveSsse3) {
                subRgb32Ssse3(s, d, w);
                break;
            }
#endif
            subRgb32(s, d, 0, w);
            break;
        }
        case QImage::Format_RGB16:
        case QImage::Format_RGB555: {
            const bool six = img_.format() == QImage::Format_RGB16;
            const auto* s = reinterpret_cast<const quint16*>(line);
            uchar pr = 0, pg = 0, pb = 0;
            for (int x = 0; x < w; ++x) {
                const quint16 p = s[x];
                // Channels are widened by repeating their top bits, so 31 becomes 255 and 0 stays
                // 0. RGB555 keeps red one bit lower than RGB16.
                const unsigned r5 = six ? (p >> 11) & 31 : (p >> 10) & 31;
                const unsigned b5 = p & 31;
                const uchar r = uchar(r5 << 3 | r5 >> 2), b = uchar(b5 << 3 | b5 >> 2);
                uchar g;
                if (six) {
                    const unsigned g6 = (p >> 5) & 63;
                    g = uchar(g6 << 2 | g6 >> 4);
                } else {
                    const unsigned g5 = (p >> 5) & 31;
                    g = uchar(g5 << 3 | g5 >> 2);
                }
                d[0] = uchar(r - pr);
                d[1] = uchar(g - pg);
                d[2] = uchar(b - pb);
                d += 3;
                pr = r, pg = g, pb = b;
            }
            break;
        }
        case QImage::Format_Indexed8: {
            const qsizetype n = rowBytes_ - 1;
            if (bits_ == 8) {
                std::memcpy(d, line, size_t(n));
            } else {
                // The leftmost pixel goes in the high bits: at 2 bits, pixels k = 0 to 3 are
                // shifted by 6, 4, 2 and 0. Positions past the width pad the last byte with 0, and
                // the mask keeps only the low bits of each index.
                const int perByte = 8 / bits_;
                const unsigned mask = (1u << bits_) - 1;
                for (qsizetype i = 0; i < n; ++i) {
                    unsigned v = 0;
                    for (int k = 0; k < perByte; ++k) {
                        const qsizetype x = i * perByte + k;
                        const unsigned px = x < w ? line[x] & mask : 0;
                        v |= px << (8 - bits_ * (k + 1));
                    }
                    d[i] = uchar(v);
                }
            }
            // Sub for packed pixels subtracts the byte to the left. Going right to left makes each
            // byte lose its neighbour's unfiltered value, and byte 0 stays as it is.
            for (qsizetype i = n - 1; i > 0; --i)
                d[i] = uchar(d[i] - d[i - 1]);
            break;
        }
        default:
            // encode hands over only the four formats handled above.
            Q_UNREACHABLE();
        }
    }

private:
    const QImage& img_;
    int bits_;
    qsizetype rowBytes_ = 0;
};

// The IDAT chunks of one band of rows, laid out in place: length, type, data, CRC. Deflate writes
// straight into the chunks' data, so nothing is copied afterwards.
// Its memory (output, rows, deflate state) is kept from one picture to the next: fresh memory
// costs a page fault per page on first touch, which would cost more than the encoding at level 0.
struct Band {
    // Rows [firstRow, endRow) make up this band. openData is -1 when the band has no open chunk;
    // otherwise it counts the data bytes of the unfinished chunk that starts at `size`. adler
    // covers this band's filtered bytes only, starting at 1, and rawBytes is their length.
    int firstRow = 0, endRow = 0;
    std::unique_ptr<uchar[]> buf;
    qsizetype cap = 0;
    qsizetype size = 0;      // bytes of finished chunks
    qsizetype openData = -1; // the last band leaves its last chunk open for the stream's checksum
    uLong adler = 1;
    qsizetype rawBytes = 0;
    QByteArray error;
    std::vector<uchar> strip;
    z_stream zs{};
    int zLevel = -1;

    Band() = default;
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;
    ~Band() {
        if (zLevel >= 0) deflateEnd(&zs);
    }
    bool start(int level) {
        size = 0;
        openData = -1;
        adler = 1;
        error.clear();
        // At the same level the existing state is reset and its memory kept. windowBits -15 gives
        // raw deflate with no zlib header or trailer, because the header and checksum are written
        // by hand.
        if (zLevel == level) return deflateReset(&zs) == Z_OK;
        if (zLevel >= 0) deflateEnd(&zs);
        zs = z_stream{};
        zLevel = deflateInit2(&zs, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK ? level : -1;
        return zLevel >= 0;
    }
};

void deflateBand(const RowFilter& filter, int level, bool first, bool last, Band& band) {
    if (!band.start(level)) {
        band.error = "deflate setup failed";
        return;
    }
    z_stream& zs = band.zs;
    const qsizetype rowBytes = filter.rowBytes();
    const int rows = band.endRow - band.firstRow;
    band.rawBytes = rowBytes * rows;
    // Strips are about 256 KiB of rows but never smaller than the dictionary. With 5761-byte rows
    // that is max(45, 6) = 45 rows, or 259245 bytes.
    const int stripRows = int(std::max<qsizetype>(1, (256 * 1024) / rowBytes));
    const size_t stripBytes = size_t(rowBytes * std::max(stripRows, int(Window / rowBytes) + 1));
    if (band.strip.size() < stripBytes) band.strip.resize(stripBytes);
    uchar* const strip = band.strip.data();

    // Later bands continue the stream: the rows before them are their dictionary.
    if (band.firstRow > 0) {
        // Refilters the rows just above the band, enough to cover 32 KiB: 6 rows of 5761 bytes,
        // from which the last 32768 bytes are taken. Matches may then reach into the previous
        // band, whose bytes a decoder has already produced.
        const int dictRows = std::min<int>(band.firstRow, int((Window + rowBytes - 1) / rowBytes));
        for (int i = 0; i < dictRows; ++i)
            filter(band.firstRow - dictRows + i, strip + i * rowBytes);
        const qsizetype n = std::min<qsizetype>(Window, dictRows * rowBytes);
        deflateSetDictionary(&zs, strip + dictRows * rowBytes - n, uInt(n));
    }

    const qsizetype bound = qsizetype(deflateBound(&zs, uLong(band.rawBytes)));
    qsizetype& cap = band.cap;
    // Room for zlib's bound plus 12 bytes of framing per chunk and some spare: a bound of 1000000
    // gets 19 x 12 = 228 extra bytes.
    if (cap < bound + (bound / MaxChunk + 4) * 12) {
        cap = bound + (bound / MaxChunk + 4) * 12;
        band.buf.reset(new uchar[size_t(cap)]); // not zeroed: every byte written is set
    }
    uchar* buf = band.buf.get();
    qsizetype chunk = 0;
    // A chunk's data starts 8 bytes in, after the length and type that close fills in, and never
    // exceeds MaxChunk bytes.
    auto open = [&] {
        chunk = band.size;
        if (chunk + 12 + MaxChunk > cap) { // only past zlib's own bound, kept safe all the same
            cap = std::max(cap + cap / 2, chunk + 12 + MaxChunk);
            std::unique_ptr<uchar[]> grown(new uchar[size_t(cap)]);
            std::memcpy(grown.get(), buf, size_t(chunk));
            band.buf = std::move(grown);
            buf = band.buf.get();
        }
        zs.next_out = buf + chunk + 8;
        zs.avail_out = MaxChunk;
    };
    // An empty chunk is dropped, and the next open reuses its place. The CRC covers the type and
    // data.
    auto close = [&] {
        const qsizetype len = zs.next_out - (buf + chunk + 8);
        if (len == 0) return;
        put32(buf + chunk, quint32(len));
        std::memcpy(buf + chunk + 4, "IDAT", 4);
        put32(buf + chunk + 8 + len, crc(buf + chunk + 4, len + 4));
        band.size = chunk + 12 + len;
    };
    open();
    // Only the first band writes the 2-byte header, as the first data bytes of its first chunk.
    if (first) {
        // zlib header: 32 KiB window, deflate, the level class, no dictionary.
        const unsigned cmf = 0x78, flevel = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
        unsigned flg = flevel << 6;
        flg += 31 - (cmf * 256 + flg) % 31;
        zs.next_out[0] = uchar(cmf);
        zs.next_out[1] = uchar(flg);
        zs.next_out += 2;
        zs.avail_out -= 2;
    }
    for (int y = band.firstRow; y < band.endRow; y += stripRows) {
        const int n = std::min(stripRows, band.endRow - y);
        for (int i = 0; i < n; ++i)
            filter(y + i, strip + i * rowBytes);
        // Raw deflate keeps no checksum, so each band sums its own filtered bytes for encode to
        // combine.
        band.adler = libdeflate_adler32(quint32(band.adler), strip, size_t(n * rowBytes));
        zs.next_in = strip;
        zs.avail_in = uInt(n * rowBytes);
        // A full chunk is closed and a new one opened, so no chunk holds more than MaxChunk bytes.
        while (zs.avail_in > 0) {
            if (zs.avail_out == 0) {
                close();
                open();
            }
            deflate(&zs, Z_NO_FLUSH);
        }
    }
    // A band that is not the last ends on a byte boundary with the stream still open.
    if (zs.avail_out < 16) {
        close();
        open();
    }
    // A sync flush pads to a byte boundary, so the next band's output can follow directly. It is
    // complete once output space is left over, while the last band finishes the stream instead.
    // Z_BUF_ERROR only means the chunk was full: it is rotated and deflate is called again.
    for (;;) {
        const int r = deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
        if (last ? r == Z_STREAM_END : zs.avail_out != 0) break;
        if (r != Z_OK && r != Z_BUF_ERROR) {
            band.error = "deflate failed";
            break;
        }
        close();
        open();
    }
    if (last) {
        // At least 4 bytes are kept free in the open chunk for the Adler-32 that encode appends.
        // size is moved back because that chunk's header is not yet written.
        if (zs.avail_out < 4) {
            close();
            open();
        }
        band.openData = zs.next_out - (buf + chunk + 8);
        band.size = chunk; // the open chunk starts here
    } else {
        close();
    }
}

// Memory kept for the next picture; an encoding that finds it in use makes its own.
struct Workspace {
    // Bands are held by pointer so their addresses stay fixed while the vector grows; Encoded
    // keeps those pointers. One compressor is cached per level, indexed by the level number.
    std::vector<std::unique_ptr<Band>> bands;
    std::vector<uchar> rows, packed;
    libdeflate_compressor* compressors[10] = {};

    Workspace() = default;
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    ~Workspace() {
        for (auto* c : compressors)
            libdeflate_free_compressor(c);
    }
    Band& band(size_t i) {
        while (bands.size() <= i)
            bands.push_back(std::make_unique<Band>());
        return *bands[i];
    }
};
// Held through Encoded::lock until the bytes have been copied out or written, since the bands
// point into this workspace.
std::mutex keptInUse;
Workspace kept;

// Levels 2 to 9: libdeflate on the whole picture at once. At these levels it is several times
// faster than zlib and compresses at least as well, so one core beats zlib on two.
void deflateWhole(const RowFilter& filter, int rows, int level, Workspace& ws, Band& band) {
    band.size = 0;
    band.openData = -1;
    band.error.clear();
    const qsizetype rowBytes = filter.rowBytes();
    const size_t total = size_t(rowBytes) * size_t(rows);
    if (ws.rows.size() < total) ws.rows.resize(total);
    for (int y = 0; y < rows; ++y)
        filter(y, ws.rows.data() + y * rowBytes);
    // The compressor for each level is made on first use and kept in the workspace for later
    // pictures.
    libdeflate_compressor*& c = ws.compressors[level];
    if (!c) c = libdeflate_alloc_compressor(level);
    if (!c) {
        band.error = "deflate setup failed";
        return;
    }
    const size_t bound = libdeflate_zlib_compress_bound(c, total);
    if (ws.packed.size() < bound) ws.packed.resize(bound);
    const size_t n = libdeflate_zlib_compress(c, ws.rows.data(), total, ws.packed.data(), ws.packed.size());
    // The buffer is sized to libdeflate's bound, so a zero result is reported as a failure rather
    // than retried.
    if (n == 0) {
        band.error = "deflate failed";
        return;
    }
    // For n = 200000 this reserves 4 chunks of framing, 200048 bytes, matching the 4 chunks of at
    // most 65535 bytes.
    const qsizetype need = qsizetype(n) + (qsizetype(n) / MaxChunk + 1) * 12;
    if (band.cap < need) {
        band.cap = need;
        band.buf.reset(new uchar[size_t(need)]);
    }
    // libdeflate's zlib output already holds the header and checksum, so it is only cut into
    // chunks.
    for (size_t at = 0; at < n; at += MaxChunk) {
        const qsizetype len = qsizetype(std::min<size_t>(MaxChunk, n - at));
        uchar* chunk = band.buf.get() + band.size;
        put32(chunk, quint32(len));
        std::memcpy(chunk + 4, "IDAT", 4);
        std::memcpy(chunk + 8, ws.packed.data() + at, size_t(len));
        put32(chunk + 8 + len, crc(chunk + 4, len + 4));
        band.size += 12 + len;
    }
}

struct Encoded {
    // `own` is set only when the kept workspace was busy, and `bands` points into whichever
    // workspace was used. iend is a complete IEND chunk: zero length, type and CRC.
    QByteArray head; // signature, IHDR, PLTE
    std::unique_lock<std::mutex> lock;
    std::unique_ptr<Workspace> own;
    std::vector<Band*> bands;
    static constexpr uchar iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
};

// Writes a chunk as length, type, data, then a CRC over the type and data.
void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    uchar len[4];
    put32(len, quint32(data.size()));
    out.append(reinterpret_cast<const char*>(len), 4);
    const qsizetype at = out.size();
    out.append(type, 4);
    out.append(data);
    uchar sum[4];
    put32(sum, crc(reinterpret_cast<const uchar*>(out.constData() + at), 4 + data.size()));
    out.append(reinterpret_cast<const char*>(sum), 4);
}

Encoded encode(const QImage& source, int level, int paletteBits, int threads) {
    if (source.isNull()) throw std::runtime_error("empty picture");
    // Out-of-range levels are clamped: 12 becomes 9 and -1 becomes 0.
    level = std::clamp(level, 0, 9);
    QImage img = source;
    const bool palette = img.format() == QImage::Format_Indexed8;
    if (palette) {
        if (paletteBits != 1 && paletteBits != 2 && paletteBits != 4 && paletteBits != 8)
            throw std::runtime_error("palette depth not supported");
    } else if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_RGB16 &&
               img.format() != QImage::Format_RGB555) {
        // IHDR declares colour type 2, which has no alpha, so every other format is converted to
        // RGB32.
        img = img.convertToFormat(QImage::Format_RGB32);
    }
    const int bits = palette ? paletteBits : 8;

    Encoded e;
    e.head = QByteArray("\x89PNG\r\n\x1a\n", 8);
    // The compression, filter and interlace bytes stay 0.
    QByteArray ihdr(13, '\0');
    auto* h = reinterpret_cast<uchar*>(ihdr.data());
    put32(h, quint32(img.width()));
    put32(h + 4, quint32(img.height()));
    h[8] = uchar(bits);
    h[9] = palette ? 3 : 2;
    appendChunk(e.head, "IHDR", ihdr);
    if (palette) {
        const QList<QRgb> table = img.colorTable();
        // PLTE gets between 1 and 2^bits entries. A 300-colour table at 8 bits is cut to 256, and
        // an empty table yields one black entry.
        const int n = std::max<int>(1, std::min<int>(int(table.size()), 1 << bits));
        QByteArray plte(n * 3, '\0');
        for (int i = 0; i < n && i < table.size(); ++i) {
            plte[i * 3] = char(qRed(table[i]));
            plte[i * 3 + 1] = char(qGreen(table[i]));
            plte[i * 3 + 2] = char(qBlue(table[i]));
        }
        appendChunk(e.head, "PLTE", plte);
    }

    const RowFilter filter(img, bits);
    // Never waits: a concurrent encoding gets a workspace of its own instead.
    e.lock = std::unique_lock(keptInUse, std::try_to_lock);
    if (!e.lock.owns_lock()) e.own = std::make_unique<Workspace>();
    Workspace& ws = e.own ? *e.own : kept;
    if (level >= 2) {
        Band& band = ws.band(0);
        deflateWhole(filter, img.height(), level, ws, band);
        if (!band.error.isEmpty()) throw std::runtime_error(band.error.toStdString());
        e.bands.push_back(&band);
        return e;
    }

    // Levels 0 and 1: zlib, one band of rows per core.
    const qsizetype total = filter.rowBytes() * img.height();
    // An explicit thread count is used as given; otherwise the hardware count is clamped to
    // between 1 and 8.
    const int cores = threads > 0 ? threads : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // A band below about a megabyte is not worth a thread; nor is level 0, which only copies and
    // checksums (measured: a second thread made it slower).
    const qsizetype byBytes = level == 0 ? 1 : total / (1 << 20);
    const int bands = int(std::clamp<qsizetype>(threads > 0 ? img.height() : byBytes, 1, cores));
    for (int i = 0; i < bands; ++i) {
        Band* b = &ws.band(size_t(i));
        // Integer division spreads the remainder: 1080 rows in 5 bands give 0-216, 216-432, and so
        // on.
        b->firstRow = int(qsizetype(img.height()) * i / bands);
        b->endRow = int(qsizetype(img.height()) * (i + 1) / bands);
        e.bands.push_back(b);
    }
    std::vector<std::thread> workers;
    // Band 0, which writes the header, runs on the calling thread, and each thread writes only its
    // own Band.
    for (int i = 1; i < bands; ++i)
        workers.emplace_back(
            [&, i] { deflateBand(filter, level, false, i == bands - 1, *e.bands[size_t(i)]); });
    deflateBand(filter, level, true, bands == 1, *e.bands[0]);
    for (auto& t : workers)
        t.join();

    // Errors are checked after every thread has joined. The per-band checksums are combined in row
    // order to give the checksum of the whole filtered data.
    uLong adler = 1;
    for (const Band* b : e.bands) {
        if (!b->error.isEmpty()) throw std::runtime_error(b->error.toStdString());
        adler = adler32_combine(adler, b->adler, z_off_t(b->rawBytes));
    }
    // Close the last chunk with the stream's checksum.
    Band& lastBand = *e.bands.back();
    // The open chunk starts at size and holds openData bytes; the checksum goes right after them.
    // The chunk's room is MaxChunk data bytes plus 12, reserved when it was opened.
    uchar* c = lastBand.buf.get() + lastBand.size;
    const qsizetype len = lastBand.openData + 4;
    put32(c + 8 + lastBand.openData, quint32(adler));
    put32(c, quint32(len));
    std::memcpy(c + 4, "IDAT", 4);
    put32(c + 8 + len, crc(c + 4, len + 4));
    lastBand.size += 12 + len;
    return e;
}

} // namespace

QByteArray encodePng(const QImage& image, int level, int paletteBits, int threads) {
    const Encoded e = encode(image, level, paletteBits, threads);
    QByteArray out = e.head;
    for (const Band* b : e.bands)
        out.append(reinterpret_cast<const char*>(b->buf.get()), b->size);
    out.append(reinterpret_cast<const char*>(Encoded::iend), 12);
    return out;
}

void writePng(const QImage& image, int level, int paletteBits, const QString& path) {
    writePng(image, level, paletteBits, QFile::encodeName(path));
}

// The picture is encoded before the file is opened, so an encoding error leaves any existing file
// untouched.
void writePng(const QImage& image, int level, int paletteBits, const QByteArray& path) {
    const Encoded e = encode(image, level, paletteBits, 0);
    auto fail = [&](int error) {
        throw std::system_error(error, std::generic_category(),
                                "Unable to write to " + QFile::decodeName(path).toStdString());
    };
    // Mode 0666 is reduced by the process umask, and O_TRUNC replaces any existing contents.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail(errno);
    int error = 0;
    // Partial writes continue where they stopped, and EINTR retries. A write returning 0 is
    // reported as ENOSPC, and after any error later writes are skipped.
    auto put = [&](const char* p, qint64 n) {
        while (!error && n > 0) {
            const ssize_t w = ::write(fd, p, std::size_t(n));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                error = w < 0 ? errno : ENOSPC;
                break;
            }
            p += w;
            n -= w;
        }
    };
    put(e.head.constData(), e.head.size());
    for (const Band* b : e.bands)
        put(reinterpret_cast<const char*>(b->buf.get()), b->size);
    put(reinterpret_cast<const char*>(Encoded::iend), 12);
    // A failing close counts as an error too. On any error the partial file is removed and the
    // errno is thrown as a system_error.
    if (::close(fd) != 0 && !error) error = errno;
    if (error) {
        ::unlink(path.constData());
        fail(error);
    }
}

} // namespace lx
