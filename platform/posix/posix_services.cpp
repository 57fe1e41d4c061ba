#include "platform/posix/posix_services.h"

#include <QDir>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

namespace lx {

Q_LOGGING_CATEGORY(lcDebugLog, "lecternix.debug", QtInfoMsg)

void CategoryDebugLog::write(const QString& text) {
    qCDebug(lcDebugLog).noquote() << text;
}

void CategoryDebugLog::enable() {
    QLoggingCategory::setFilterRules(QStringLiteral("lecternix.debug.debug=true"));
}

QString XdgPaths::documentsFolder() {
    QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // user-dirs.dirs may only hold absolute or $HOME-relative folders; any other entry is ignored and
    // the default stands, as for a missing one.
    if (!p.isEmpty() && !QDir::isAbsolutePath(p)) p = QDir::homePath() + QStringLiteral("/Documents");
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

bool ProcessShell::open(const QString& target) {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

WavSound::WavSound() {
    for (const char* p : {"pw-play", "paplay", "aplay"}) {
        player_ = QStandardPaths::findExecutable(QLatin1String(p));
        if (player_.isEmpty()) continue;
        if (QLatin1String(p) == QLatin1String("aplay")) playerArgs_ << QStringLiteral("-q");
        break;
    }
}

WavSound::~WavSound() {
    if (playing_) {
        playing_->kill();
        playing_->waitForFinished(1000);
    }
}

void WavSound::play(const QString& name) {
    if (player_.isEmpty()) return;
    // The players read files: each sound is put into a private temporary file once.
    auto& file = files_[name];
    if (!file) {
        QFile res(QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"));
        auto tmp = std::make_unique<QTemporaryFile>();
        if (!res.open(QIODevice::ReadOnly) || !tmp->open() || tmp->write(res.readAll()) != res.size() ||
            !tmp->flush()) {
            files_.erase(name);
            return;
        }
        file = std::move(tmp);
    }
    if (playing_) { // a new sound cuts off the one still playing
        playing_->kill();
        playing_->waitForFinished(1000);
    }
    playing_ = std::make_unique<QProcess>();
    playing_->setStandardOutputFile(QProcess::nullDevice());
    playing_->setStandardErrorFile(QProcess::nullDevice());
    playing_->start(player_, playerArgs_ + QStringList{file->fileName()});
}

} // namespace lx
