#include "platform/posix/posix_services.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace lx {

void StderrDebugLog::write(const QString& text) {
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

QString XdgPaths::documentsFolder() {
    QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

void ProcessShell::open(const QString& target) {
    QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

void WavSound::play(const QString&) {}

} // namespace lx
