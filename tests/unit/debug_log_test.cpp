/*
 * Checks that CategoryDebugLog writes nothing until enable() is called, and afterwards passes text
 * unchanged under the lecternix.debug category. A capturing message handler records each line, and
 * the previous handler and the filter rules are restored at the end.
 */
#include "platform/posix/posix_services.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

namespace {
QStringList captured;
void capture(QtMsgType, const QMessageLogContext& context, const QString& text) {
    captured << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
}
} // namespace

TEST(DebugLog, SilentUntilTurnedOn) {
    const QtMessageHandler before = qInstallMessageHandler(capture);
    captured.clear();
    lx::CategoryDebugLog log;
    log.write(QStringLiteral("-----------> E0"));
    EXPECT_TRUE(captured.isEmpty()) << qPrintable(captured.join('\n'));

    lx::CategoryDebugLog::enable();
    log.write(QStringLiteral("Error: \"quoted\" text"));
    EXPECT_EQ(captured, QStringList{QStringLiteral("lecternix.debug: Error: \"quoted\" text")});
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(before);
}
