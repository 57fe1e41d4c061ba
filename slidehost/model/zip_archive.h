#pragma once
// A read-only zip archive: the central directory is walked once, entries are read on demand and
// inflated with zlib. Every offset and length is checked against the file, and entries are read
// only up to a size limit, so a hostile archive is refused instead of crashing or eating memory.
#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <optional>

namespace lx::slidehost {

class ZipArchive {
public:
    // Walks the archive in `device` (open, seekable, kept open while this object lives); on failure
    // isOpen() is false and error() says why.
    explicit ZipArchive(QIODevice& device);

    bool isOpen() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    bool contains(const QString& name) const;
    // The entry's bytes, or nullopt with `why` set (missing, too large, damaged). Names are
    // compared ignoring case, as package part names are.
    std::optional<QByteArray> read(const QString& name, qint64 maxBytes, QString& why);

private:
    struct Entry {
        quint16 flags = 0, method = 0;
        quint32 crc = 0;
        quint64 compressed = 0, size = 0, localOffset = 0;
    };
    bool walk();
    QByteArray readAt(quint64 offset, qint64 len);

    QIODevice& file_;
    quint64 fileSize_ = 0;
    QString error_;
    QHash<QString, Entry> entries_; // key: lower-case name
};

} // namespace lx::slidehost
