// lecternix-impress-bridge: serves the automation surface Lecternix uses for a running LibreOffice
// Impress, under the bus name "org.lecternix.ImpressBridge".
//
// Usage: lecternix-impress-bridge [--office-arg ARG]...
//   --office-arg ARG   pass ARG to every soffice run (repeatable), after those of LX_IMPRESS_OFFICE_ARGS
//                      (blank-separated), for example -env:UserInstallation=file:///tmp/profile
// It attaches to the running office or starts Impress, and ends when the office ends.
#include "automation_server/bus_server.h"
#include "automation_server/bus_test_controls.h"
#include "impresshost/impress_host.h"
#include "impresshost/office.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <com/sun/star/uno/Exception.hpp>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

constexpr int kAttachDeadlineMs = 90000; // a first start on a new profile restarts the office once
const QString kBusName = QStringLiteral("org.lecternix.ImpressBridge");

// The test controls of the bus server for this host.
class TestControls : public lx::server::BusTestControls {
public:
    explicit TestControls(std::shared_ptr<lx::impress::ImpressHost> host) : host_(std::move(host)) {}
    void setVersion(const QString& v) override {
        if (host_) host_->setVersion(v);
    }
    void setBusy(bool b) override {
        if (host_) host_->setBusy(b);
    }
    void setDelayMs(int ms) override {
        if (host_) host_->setDelayMs(ms);
    }
    void quit() override { QCoreApplication::exit(0); }

private:
    std::shared_ptr<lx::impress::ImpressHost> host_;
};

void quitOn(int) {
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lecternix-impress-bridge"));
    std::signal(SIGTERM, quitOn);
    std::signal(SIGINT, quitOn);

    QCommandLineParser cl;
    cl.setApplicationDescription(
        QStringLiteral("Serves LibreOffice Impress to Lecternix as \"%1\".").arg(kBusName));
    cl.addHelpOption();
    const QCommandLineOption officeArg(QStringLiteral("office-arg"), QStringLiteral("Argument for soffice."),
                                       QStringLiteral("arg"));
    cl.addOption(officeArg);
    cl.process(app);
    QStringList officeArgs = qEnvironmentVariable("LX_IMPRESS_OFFICE_ARGS").split(u' ', Qt::SkipEmptyParts);
    officeArgs += cl.values(officeArg);

    lx::impress::Office office(officeArgs);
    auto host = std::make_shared<lx::impress::ImpressHost>();
    TestControls controls(host);
    // The name is taken at once, so the companion finds the bridge (and starts no second one) while
    // the office starts; calls fail as a starting program's until the office answers.
    if (!lx::server::startBusServer(kBusName, *host, *host, &controls)) return 1;

    QObject::connect(&office, &lx::impress::Office::failed, [](const QString& why) {
        std::fprintf(stderr, "lecternix-impress-bridge: %s\n", qPrintable(why));
        QCoreApplication::exit(1);
    });
    // The office ended or was killed: so does the bridge, and the companion starts both again.
    QObject::connect(&office, &lx::impress::Office::lost, [&host] {
        host->lose();
        std::fprintf(stderr, "lecternix-impress-bridge: the office has gone\n");
        QCoreApplication::exit(0);
    });
    QObject::connect(&office, &lx::impress::Office::connected, [&] {
        try {
            host->attach(office.context());
        } catch (const css::uno::Exception& e) {
            std::fprintf(stderr, "lecternix-impress-bridge: %s\n", e.Message.toUtf8().getStr());
            QCoreApplication::exit(1);
        }
    });
    office.attach(kAttachDeadlineMs);
    return QCoreApplication::exec();
}
