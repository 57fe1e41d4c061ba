// slidehost: a small presentation program answering the automation members Lecternix relies on.
// `slidehost --help` lists the options. A second start hands its files to the running program.
// It keeps running when clients go; SIGTERM and SIGINT end it cleanly.
#include "automation_server/bus_server.h"
#include "platform/x11/x11_session.h"
#include "slidehost/command_line.h"
#include "slidehost/hand_over.h"
#include "slidehost/model/application.h"
#include "slidehost/quit_signals.h"
#include "slidehost/window_set.h"

#include <QApplication>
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
    using lx::slidehost::HostOptions;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const HostOptions o = lx::slidehost::parseHostOptions(args);
    switch (o.action) {
    case HostOptions::Action::Help:
        std::fputs(qPrintable(lx::slidehost::hostUsage()), stdout);
        return 0;
    case HostOptions::Action::Version:
        std::fputs(qPrintable(lx::slidehost::hostVersion()), stdout);
        return 0;
    case HostOptions::Action::UsageError:
        std::fprintf(stderr, "slidehost: %s\n\n%s", qPrintable(o.error),
                     qPrintable(lx::slidehost::hostUsage()));
        return 2;
    case HostOptions::Action::Run:
        break;
    }
    const lx::DisplayChoice display = lx::chooseDisplay();
    if (display == lx::DisplayChoice::NoDisplay) {
        std::fprintf(stderr, "slidehost: %s\n",
                     qPrintable(lx::displayNotice(display, QStringLiteral("slidehost"))));
        return 1;
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("slidehost"));
    QApplication::setQuitOnLastWindowClosed(false); // the model decides when the program ends
    lx::slidehost::quitOnTerminationSignals();

    if (!o.noBus)
        if (const auto status = lx::slidehost::handOverToRunning(o.files)) return *status;

    auto app = std::make_shared<lx::slidehost::Application>();
    if (!o.versionText.isEmpty()) app->setVersion(o.versionText);
    app->setDelayMs(o.delayMs);
    app->onQuit = [] { QCoreApplication::exit(0); };

    int last = 0;
    // File names are bytes: each is opened by the bytes it came with, also when they are not UTF-8.
    std::vector<QByteArray> raw(argv + 1, argv + argc);
    for (const QString& file : o.files) {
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
    if (!o.files.isEmpty() && !last) {
        // Nothing to show and nobody asked for an empty program: say so instead of idling unseen.
        std::fprintf(stderr, "slidehost: none of the files given could be opened\n");
        return 1;
    }
    if (o.runShow && last) {
        try {
            app->runShow(last);
        } catch (const lx::AutomationError& e) {
            std::fprintf(stderr, "slidehost: %s\n", qPrintable(e.message()));
        }
    }
    if (o.busy) app->setBusy(true); // after the files: busy is what clients see

    // Made after the files are open: the start window shows only while nothing is.
    lx::slidehost::WindowSet windows(*app, o.showMonitor);
    TestControls controls(*app);
    // The automation server on the session bus: the program's reason to exist.
    if (!o.noBus && !lx::server::startBusServer(QStringLiteral("PowerPoint.Application"), *app, *app,
                                                o.testControls ? &controls : nullptr))
        return 1;

    return QApplication::exec();
}
