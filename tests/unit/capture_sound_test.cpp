/*
 * Checks that lx::WavSound plays a bundled sound in the background through a player named aplay,
 * found on PATH, and ends the previous player when a new sound starts. A fake aplay script in a
 * temporary directory copies the file it is given to aplay.wav, appends its pid to aplay.log, and
 * then sleeps, so the test can see which players are still running. The test then checks the
 * copied file's WAV header, that an unknown sound and a missing player stay silent, and that
 * destroying the WavSound ends the running player.
 */
#include "platform/posix/posix_services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the sounds resource is registered from
// this helper outside the anonymous one.
static void initSounds() {
    Q_INIT_RESOURCE(sounds);
}

namespace {

// Gives an empty list while the file does not exist yet, so waitForLines keeps polling;
// SkipEmptyParts drops the empty piece after the trailing newline.
QStringList linesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Polls every 5 ms for up to 20 s, then returns whatever is there, so the caller's size assertion
// reports a timeout instead of hanging.
QStringList waitForLines(const QString& path, int n) {
    const QDeadlineTimer deadline(20000);
    while (linesOf(path).size() < n && !deadline.hasExpired())
        QThread::msleep(5);
    return linesOf(path);
}

// Signal 0 sends nothing; it only tests whether the process still exists and can be signalled.
bool alive(const QString& pid) {
    return ::kill(pid.toInt(), 0) == 0;
}

// Reads n bytes little-endian, highest byte first, shifting each one in; bytes 80 BB 00 00 give
// 0xBB80 = 48000.
quint32 le(const QByteArray& b, int at, int n) {
    quint32 v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | uchar(b[at + i]);
    return v;
}

} // namespace

TEST(WavSound, PlaysOurSoundInTheBackgroundAndCutsOffThePrevious) {
    initSounds();
    int argc = 1;
    char name[] = "unit";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    QTemporaryDir bin;
    {
        // A player that records what it was given and then plays for a long time.
        QFile player(bin.filePath("aplay"));
        ASSERT_TRUE(player.open(QIODevice::WriteOnly));
        // $$ is logged before exec, and exec keeps the pid, so each logged pid is the sleeping
        // player's own process.
        player.write("#!/bin/sh\ncp \"$2\" \"$0.wav\"\necho $$ >> \"$0.log\"\nexec sleep 60\n");
        player.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    // Puts the fake directory first so its aplay is found before any real one.
    qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
    {
        // Held in an optional so that reset() can destroy it partway through and the player can be
        // checked afterwards.
        std::optional<lx::WavSound> sound(std::in_place);
        sound->play(QStringLiteral("SND_BOO"));
        const QStringList first = waitForLines(bin.filePath("aplay.log"), 1);
        ASSERT_EQ(first.size(), 1);
        sound->play(QStringLiteral("SND_BOO"));
        const QStringList both = waitForLines(bin.filePath("aplay.log"), 2);
        ASSERT_EQ(both.size(), 2);
        // The second play must have ended the first player, while the second one still sleeps.
        EXPECT_FALSE(alive(both[0]));
        EXPECT_TRUE(alive(both[1]));

        QFile wav(bin.filePath("aplay.wav"));
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
        const QByteArray b = wav.readAll();
        ASSERT_GE(b.size(), 44);
        EXPECT_EQ(b.left(4), "RIFF");
        EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(le(b, 20, 2), 1u);     // PCM
        EXPECT_EQ(le(b, 22, 2), 2u);     // channels
        EXPECT_EQ(le(b, 24, 4), 48000u); // samples per second
        EXPECT_EQ(le(b, 34, 2), 24u);    // bits per sample
        EXPECT_EQ(b.mid(36, 4), "data");
        EXPECT_EQ(le(b, 40, 4), 78864u);
        sound->play(QStringLiteral("NO_SUCH_SOUND")); // nothing to play: silent
        sound.reset();                                // a sound still playing ends with the program
        EXPECT_FALSE(alive(both[1]));
    }
    // No player at all: silent.
    qputenv("PATH", QByteArray("/nonexistent"));
    // With PATH pointing nowhere there is no player to start, and play must still return quietly;
    // PATH is restored afterwards for later tests.
    lx::WavSound silent;
    silent.play(QStringLiteral("SND_BOO"));
    qputenv("PATH", oldPath);
}
