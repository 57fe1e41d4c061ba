/*
 * Parses a zip archive's central directory once, in walk called from the constructor, into entries
 * keyed by lower-case name, and reads single entries on demand through read. Every file access
 * goes through readAt, which refuses any range running past the file, so offsets taken from the
 * archive cannot read outside it. read checks an entry's flags, size limit and local header, then
 * copies stored data or inflates deflated data with zlib under the same limit. It accepts the
 * result only if its length and CRC match the directory. A failed walk leaves a reason in error_,
 * which isOpen tests.
 */
#include "slidehost/model/zip_archive.h"

#include <zlib.h>

#include <algorithm>

namespace lx::slidehost {

namespace {

constexpr quint32 kEndSig = 0x06054b50;
constexpr quint32 kEnd64Sig = 0x06064b50;
constexpr quint32 kEnd64LocatorSig = 0x07064b50;
constexpr quint32 kCentralSig = 0x02014b50;
constexpr quint32 kLocalSig = 0x04034b50;
constexpr qint64 kEndRecord = 22;
constexpr qint64 kMaxComment = 0xFFFF;
// A central directory larger than this is not a presentation's.
constexpr quint64 kMaxDirectory = 16 * 1024 * 1024;

quint16 u16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint16(b[0] | (b[1] << 8));
}
quint32 u32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}
quint64 u64(const char* p) {
    return quint64(u32(p)) | (quint64(u32(p + 4)) << 32);
}

} // namespace

ZipArchive::ZipArchive(QIODevice& device) : file_(device) {
    // A negative size from the device counts as 0, which walk rejects as too short; a failure with
    // no specific reason gets the generic text.
    fileSize_ = quint64(std::max<qint64>(file_.size(), 0));
    if (!walk() && error_.isEmpty()) error_ = QStringLiteral("it is not a valid zip archive");
}

QByteArray ZipArchive::readAt(quint64 offset, qint64 len) {
    // The length is compared with what is left after offset, so offset + len is never computed and
    // cannot overflow; a short read also yields empty, so callers test emptiness or size.
    if (len < 0 || offset > fileSize_ || quint64(len) > fileSize_ - offset) return {};
    if (!file_.seek(qint64(offset))) return {};
    QByteArray out = file_.read(len);
    return out.size() == len ? out : QByteArray();
}

bool ZipArchive::walk() {
    if (fileSize_ < quint64(kEndRecord)) return false;
    // The 22-byte end record may be followed by a comment of up to 0xFFFF bytes, so it lies in the
    // last 22 + 65535 bytes. Example: a 100-byte file reads all 100 and scans from offset 78 down
    // to 0.
    const qint64 tailLen = qint64(std::min<quint64>(fileSize_, kEndRecord + kMaxComment));
    const QByteArray tail = readAt(fileSize_ - quint64(tailLen), tailLen);
    if (tail.isEmpty()) return false;
    qint64 end = -1;
    // Scanned backwards so the record nearest the end is found first.
    for (qint64 i = tailLen - kEndRecord; i >= 0; --i)
        if (u32(tail.constData() + i) == kEndSig) {
            end = i;
            break;
        }
    if (end < 0) return false;
    const char* e = tail.constData() + end;
    // Entry count, directory size and directory offset sit at bytes 10, 12 and 16 of the end
    // record; a field at its all-ones maximum means the real value is in the Zip64 records.
    quint64 count = u16(e + 10);
    quint64 dirSize = u32(e + 12);
    quint64 dirOffset = u32(e + 16);
    if (count == 0xFFFF || dirSize == 0xFFFFFFFF || dirOffset == 0xFFFFFFFF) {
        // Zip64: the locator stands just before the end record and points at the real one.
        const quint64 endPos = fileSize_ - quint64(tailLen) + quint64(end);
        // The locator is 20 bytes; its bytes 8 to 15 give the offset of the 56-byte Zip64 end
        // record, whose bytes 32, 40 and 48 hold the 64-bit count, size and offset.
        if (endPos < 20) return false;
        const QByteArray loc = readAt(endPos - 20, 20);
        if (loc.isEmpty() || u32(loc.constData()) != kEnd64LocatorSig) return false;
        const QByteArray e64 = readAt(u64(loc.constData() + 8), 56);
        if (e64.isEmpty() || u32(e64.constData()) != kEnd64Sig) return false;
        count = u64(e64.constData() + 32);
        dirSize = u64(e64.constData() + 40);
        dirOffset = u64(e64.constData() + 48);
    }
    // Checked before reading, so a forged size cannot make it allocate more than 16 MiB.
    if (dirSize > kMaxDirectory) {
        error_ = QStringLiteral("its zip directory is implausibly large");
        return false;
    }
    const QByteArray dir = readAt(dirOffset, qint64(dirSize));
    if (dir.size() != qint64(dirSize)) return false;

    qint64 pos = 0;
    // A count larger than the directory can hold stops at the 46-byte bound check, so a forged
    // count cannot loop long.
    for (quint64 n = 0; n < count; ++n) {
        if (pos + 46 > dir.size()) return false;
        const char* c = dir.constData() + pos;
        if (u32(c) != kCentralSig) return false;
        // Fixed 46-byte central header: flags at 8, method at 10, CRC at 16, sizes at 20 and 24,
        // name, extra and comment lengths at 28, 30 and 32, local header offset at 42.
        Entry en;
        en.flags = u16(c + 8);
        en.method = u16(c + 10);
        en.crc = u32(c + 16);
        en.compressed = u32(c + 20);
        en.size = u32(c + 24);
        const qint64 nameLen = u16(c + 28), extraLen = u16(c + 30), commentLen = u16(c + 32);
        en.localOffset = u32(c + 42);
        // The variable-length name, extra field and comment must all fit inside the directory that
        // was read.
        if (pos + 46 + nameLen + extraLen + commentLen > dir.size()) return false;
        const QString name = QString::fromUtf8(c + 46, nameLen);
        // Zip64 sizes and offset, in this order, for the fields that overflowed.
        for (qint64 x = 0; x + 4 <= extraLen;) {
            const char* f = c + 46 + nameLen + x;
            const qint64 id = u16(f), len = u16(f + 2);
            if (x + 4 + len > extraLen) return false;
            // Only the Zip64 extra field, id 1, is used; other fields are stepped over by their
            // length.
            if (id == 0x0001) {
                qint64 k = 4;
                // take replaces a field only if it holds the all-ones marker, consuming the next 8
                // bytes; a marker with no bytes left fails the walk. Example: if only the local
                // offset overflowed, the record's first 8 bytes are that offset.
                auto take = [&](quint64& field) {
                    if (field != 0xFFFFFFFF) return true;
                    if (k + 8 > 4 + len) return false;
                    field = u64(f + k);
                    k += 8;
                    return true;
                };
                if (!take(en.size) || !take(en.compressed) || !take(en.localOffset)) return false;
            }
            x += 4 + len;
        }
        // A name that repeats, ignoring case, replaces the earlier entry.
        entries_.insert(name.toLower(), en);
        pos += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

bool ZipArchive::contains(const QString& name) const {
    return entries_.contains(name.toLower());
}

std::optional<QByteArray> ZipArchive::read(const QString& name, qint64 maxBytes, QString& why) {
    const auto it = entries_.constFind(name.toLower());
    if (it == entries_.constEnd()) {
        why = QStringLiteral("the part %1 is missing").arg(name);
        return std::nullopt;
    }
    const Entry en = *it;
    // Bit 0 of the flags marks an encrypted entry.
    if (en.flags & 1) {
        why = QStringLiteral("the part %1 is encrypted").arg(name);
        return std::nullopt;
    }
    // The declared size is checked first; deflated data is limited again while inflating, since
    // the declared size may be false.
    if (en.size > quint64(maxBytes)) {
        why = QStringLiteral("the part %1 is too large").arg(name);
        return std::nullopt;
    }
    const QByteArray local = readAt(en.localOffset, 30);
    if (local.isEmpty() || u32(local.constData()) != kLocalSig) {
        why = QStringLiteral("the part %1 is damaged").arg(name);
        return std::nullopt;
    }
    // Data starts after the 30-byte local header and its own name and extra lengths (bytes 26 and
    // 28), which can differ from the central directory's.
    const quint64 dataAt = en.localOffset + 30 + u16(local.constData() + 26) + u16(local.constData() + 28);
    // Written as a subtraction so a huge compressed size cannot overflow the sum.
    if (en.compressed > fileSize_ || dataAt > fileSize_ - en.compressed) {
        why = QStringLiteral("the part %1 is damaged").arg(name);
        return std::nullopt;
    }

    QByteArray out;
    if (en.method == 0) {
        if (en.compressed != en.size) {
            why = QStringLiteral("the part %1 is damaged").arg(name);
            return std::nullopt;
        }
        out = readAt(dataAt, qint64(en.size));
    } else if (en.method == 8) {
        // Trust no declared size: inflate in chunks and stop as soon as the limit is passed.
        if (!file_.seek(qint64(dataAt))) return std::nullopt;
        z_stream zs{};
        // Negative window bits select raw deflate, as zip entries carry no zlib header.
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) {
            why = QStringLiteral("the part %1 cannot be inflated").arg(name);
            return std::nullopt;
        }
        quint64 left = en.compressed;
        char in[16384];
        // Grown by doubling: appending small chunks is quadratic on some Qt versions.
        out.resize(qsizetype(std::min<quint64>(std::max<quint64>(en.size, 65536), quint64(maxBytes) + 1)));
        qsizetype used = 0;
        int rc = Z_OK;
        bool tooLarge = false, needInput = true;
        while (rc != Z_STREAM_END) {
            // New input is read only when the last input is used up and the last call did not fill
            // the output; a zero-byte read or an exhausted compressed length ends the loop, and
            // without Z_STREAM_END the entry counts as damaged.
            if (zs.avail_in == 0 && needInput) {
                if (left == 0) break;
                const qint64 got = file_.read(in, qint64(std::min<quint64>(left, sizeof in)));
                if (got <= 0) break;
                left -= quint64(got);
                zs.next_in = reinterpret_cast<Bytef*>(in);
                zs.avail_in = uInt(got);
            }
            if (out.size() - used < 65536) out.resize(std::max(out.size() * 2, used + 65536));
            // avail_out is an unsigned int, so one call gets at most 1 GiB of room.
            const qsizetype room = std::min<qsizetype>(out.size() - used, 1 << 30);
            zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            zs.avail_out = uInt(room);
            rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_BUF_ERROR)
                rc = Z_OK; // no progress without more input
            else if (rc != Z_OK && rc != Z_STREAM_END)
                break;
            used += room - qsizetype(zs.avail_out);
            needInput = zs.avail_out != 0; // a full buffer may hold more output
            // Checked after every inflate call, so inflating stops as soon as output passes the
            // limit rather than after the whole stream.
            if (used > maxBytes) {
                tooLarge = true;
                break;
            }
        }
        // Trimmed to what inflate wrote; the zlib state is freed on every way out of the loop.
        out.resize(used);
        inflateEnd(&zs);
        if (tooLarge) {
            why = QStringLiteral("the part %1 is too large").arg(name);
            return std::nullopt;
        }
        if (rc != Z_STREAM_END) {
            why = QStringLiteral("the part %1 is damaged").arg(name);
            return std::nullopt;
        }
    } else {
        why = QStringLiteral("the part %1 uses an unsupported compression method").arg(name);
        return std::nullopt;
    }
    // Both length and CRC-32 must match the central directory, so truncated or altered data is
    // refused for either method.
    if (quint64(out.size()) != en.size ||
        crc32(0, reinterpret_cast<const Bytef*>(out.constData()), uInt(out.size())) != en.crc) {
        why = QStringLiteral("the part %1 is damaged").arg(name);
        return std::nullopt;
    }
    return out;
}

} // namespace lx::slidehost
