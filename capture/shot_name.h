#pragma once
// Names and paths of screenshot files.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace lx {

// "Shot 2024-03-07 14.05.09.0042.png": the milliseconds always in four digits.
QString shotFileName(const QDateTime& localTime);
// The separator is always inserted, also after a folder text that ends in one.
QString shotPath(const QString& folder, const QString& fileName);
// The same for a folder given by its bytes, as file names are on Linux.
QByteArray shotPath(const QByteArray& folder, const QString& fileName);
// Everything up to and including the last "/"; empty when there is none.
QString folderPart(const QString& path);

} // namespace lx
