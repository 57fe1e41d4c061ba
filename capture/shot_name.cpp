/*
 * Builds screenshot file names from a timestamp and joins them onto a folder, either as text or as
 * file-system bytes.
 */
#include "capture/shot_name.h"

#include <QFile>

namespace lx {

QString shotFileName(const QDateTime& t) {
    const QDate d = t.date();
    const QTime c = t.time();
    // Milliseconds run from 0 to 999, so the four-digit padding always starts with 0; for example,
    // 42 ms becomes 0042.
    return QStringLiteral("Shot %1-%2-%3 %4.%5.%6.%7.png")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(c.hour(), 2, 10, QLatin1Char('0'))
        .arg(c.minute(), 2, 10, QLatin1Char('0'))
        .arg(c.second(), 2, 10, QLatin1Char('0'))
        .arg(c.msec(), 4, 10, QLatin1Char('0'));
}

QString shotPath(const QString& folder, const QString& fileName) {
    return folder + u'/' + fileName;
}

QByteArray shotPath(const QByteArray& folder, const QString& fileName) {
    return folder + '/' + QFile::encodeName(fileName);
}

QString folderPart(const QString& path) {
    // With no '/', lastIndexOf gives -1, so left(0) returns an empty string.
    return path.left(path.lastIndexOf(u'/') + 1);
}

} // namespace lx
