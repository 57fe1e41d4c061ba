// slidehost: a small presentation program answering the automation members Lecternix relies on.
//
// Usage: slidehost [options] [files...]
//   --version-text X   report X as the version (default "16.0")
//   --busy             every automation call fails as a busy PowerPoint's does
//   --delay-ms N       every automation call waits N ms first
//   --show-monitor N   full-screen shows cover monitor N (from 1; default the last)
//   --run-show         run the show of the last file opened (for tests of the windows)
//   --no-bus           do not serve the session bus (view files only)
// It keeps running when clients go; SIGTERM and SIGINT end it cleanly.
#include "automation_server/bus_server.h"
#include "slidehost/model/application.h"
#include "slidehost/quit_signals.h"
#include "slidehost/window_set.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The model's test controls as the bus server offers them.
class TestControls : public lx::server::BusTestControls {
public:
    explicit TestControls(lx::slidehost::Application& app) : app_(app) {}
    void setVersion(const QString& v) override { app_.setVersion(v); }
    void setBusy(bool b) override { app_.setBusy(b); }
    void setDelayMs(int ms) override { app_.setDelayMs(ms); }
    void quit() override { app_.quit(); }

private:
    lx::slidehost::Application& app_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("slidehost"));
    QApplication::setQuitOnLastWindowClosed(false); // started hidden by a client, it stays
    lx::slidehost::quitOnTerminationSignals();

    QCommandLineParser cl;
    cl.setApplicationDescription(
        QStringLiteral("A small presentation program serving \"PowerPoint.Application\"."));
    cl.addHelpOption();
    const QCommandLineOption versionText(QStringLiteral("version-text"), QStringLiteral("Version to report."),
                                         QStringLiteral("text"));
    const QCommandLineOption busy(QStringLiteral("busy"), QStringLiteral("Answer every call as busy."));
    const QCommandLineOption delay(QStringLiteral("delay-ms"), QStringLiteral("Delay every call."),
                                   QStringLiteral("ms"));
    const QCommandLineOption monitor(
        QStringLiteral("show-monitor"),
        QStringLiteral("Monitor of full-screen shows, from 1 (default: the last)."), QStringLiteral("n"));
    const QCommandLineOption runShow(QStringLiteral("run-show"), QStringLiteral("Run the last file's show."));
    const QCommandLineOption noBus(QStringLiteral("no-bus"), QStringLiteral("Do not serve the session bus."));
    cl.addOptions({versionText, busy, delay, monitor, runShow, noBus});
    cl.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Presentations to open."));
    cl.process(qapp);

    auto app = std::make_shared<lx::slidehost::Application>();
    if (cl.isSet(versionText)) app->setVersion(cl.value(versionText));
    if (cl.isSet(delay)) app->setDelayMs(cl.value(delay).toInt());
    app->onQuit = [] { QCoreApplication::exit(0); };

    lx::slidehost::WindowSet windows(*app, cl.value(monitor).toInt());
    int last = 0;
    // File names are bytes: each is opened by the bytes it came with, also when they are not UTF-8.
    std::vector<QByteArray> raw(argv + 1, argv + argc);
    for (const QString& file : cl.positionalArguments()) {
        QByteArray name = QFile::encodeName(file);
        const auto same = std::find_if(raw.begin(), raw.end(),
                                       [&](const QByteArray& r) { return QFile::decodeName(r) == file; });
        if (same != raw.end()) {
            name = *same;
            raw.erase(same);
        }
        try {
            last = app->openFile(name);
        } catch (const lx::AutomationError& e) {
            std::fprintf(stderr, "slidehost: %s\n", qPrintable(e.message()));
        }
    }
    if (cl.isSet(runShow) && last) {
        try {
            app->runShow(last);
        } catch (const lx::AutomationError& e) {
            std::fprintf(stderr, "slidehost: %s\n", qPrintable(e.message()));
        }
    }
    if (cl.isSet(busy)) app->setBusy(true); // after the files: busy is what clients see

    TestControls controls(*app);
    // The automation server on the session bus: the program's reason to exist.
    if (!cl.isSet(noBus) &&
        !lx::server::startBusServer(QStringLiteral("PowerPoint.Application"), *app, *app, &controls))
        return 1;

    return QApplication::exec();
}
