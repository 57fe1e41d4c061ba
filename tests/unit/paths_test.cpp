#include "platform/posix/posix_services.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lx;

namespace {

// Sets an environment variable for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

} // namespace

// The Documents folder from user-dirs.dirs: absolute and $HOME-relative entries count; a relative
// one is not allowed there and is ignored, so the default stands.
TEST(XdgPaths, DocumentsFolderFollowsTheUserDirsRules) {
    QTemporaryDir home;
    const ScopedEnv h("HOME", QFile::encodeName(home.path()));
    const ScopedEnv c("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    QDir().mkpath(home.path() + "/.config");
    struct Case {
        QByteArray entry;
        QString want;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"/srv/papers\"\n", "/srv/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", home.path() + "/Papers"},
        {"XDG_DOCUMENTS_DIR=\"Papers\"\n", home.path() + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"./Papers/\"\n", home.path() + "/Documents"},
    };
    for (const auto& c : cases) {
        QFile f(home.path() + "/.config/user-dirs.dirs");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.entry);
        f.close();
        EXPECT_EQ(XdgPaths().documentsFolder(), c.want) << c.entry.constData();
    }
}
