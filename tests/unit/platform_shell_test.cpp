/*
 * Checks ProcessShell::open. With no xdg-open on PATH it returns false; with a fake one it returns
 * true, and the opener receives the target as exactly one argument. The fake writes "$#|$1" to a
 * temporary file and renames it, so the test never reads a half-written result.
 */
#include "platform/posix/posix_services.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// The opener is found on PATH and given the target as one argument; without one, open says so.
TEST(ProcessShell, StartsTheOpenerOrReportsThatThereIsNone) {
    QTemporaryDir bin;
    const QByteArray oldPath = qgetenv("PATH");
    lx::ProcessShell shell;

    qputenv("PATH", bin.path().toUtf8());
    EXPECT_FALSE(shell.open(QStringLiteral("/home/me/my shots")));

    {
        QFile opener(bin.filePath("xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
    // The quotes and semicolons would split this text into several pieces if it went through a
    // shell, so "1|" + target shows that it arrived whole.
    const QString target = QStringLiteral(R"(/tmp/x" ; touch /tmp/pwned ; ")");
    EXPECT_TRUE(shell.open(target));
    qputenv("PATH", oldPath);

    QFile args(bin.filePath("xdg-open.args"));
    // The opener runs on its own, so the test polls for its result for up to 20 s.
    const QDeadlineTimer deadline(20000);
    while (!args.exists() && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), "1|" + target);
}
