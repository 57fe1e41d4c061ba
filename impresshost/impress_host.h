#pragma once
// The automation surface answered by a running LibreOffice Impress: the shared paths and member
// tables (automation_server/presentation_surface.h) with the office behind them. An id belongs to one
// open document and is never reused, so references to a closed presentation fail, and each run of a
// show has its own window path. Everything runs on the main thread; the office's callbacks are posted
// there.
#include "automation_server/presentation_surface.h"
#include "impresshost/impress_mapping.h"
#include "impresshost/step_gate.h"
#include "platform/automation.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/presentation/XPresentation2.hpp>
#include <com/sun/star/presentation/XSlideShowController.hpp>
#include <com/sun/star/presentation/XSlideShowListener.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QElapsedTimer>
#include <memory>
#include <vector>

namespace lx::impress {

class ImpressHost : public AutomationHost,
                    public EventSource,
                    public server::PresentationSurface,
                    public std::enable_shared_from_this<ImpressHost> {
public:
    ImpressHost();
    ~ImpressHost() override;
    ImpressHost(const ImpressHost&) = delete;
    ImpressHost& operator=(const ImpressHost&) = delete;

    // The office answers: subscribes to its document events. Until then every call fails as a program
    // that is still starting.
    void attach(css::uno::Reference<css::uno::XComponentContext> office);
    // The connection is gone: every later call fails as a program that has ended.
    void lose();

    Variant invoke(const QString& path, CallKind kind, const QString& member,
                   const QList<Variant>& args) override;
    QString instanceId() const override { return id_; }
    std::unique_ptr<EventSubscription> subscribe(AutomationEvents& sink) override;

    const QString& version() const { return version_; }
    // Test controls, as slidehost has them.
    void setVersion(const QString& v) { version_ = v; }
    void setBusy(bool b) { busy_ = b; }
    void setDelayMs(int ms) { delayMs_ = ms; }

private:
    struct Doc;
    struct Subscribers;
    class ShowListener;
    class DocumentListener;

    // The office's documents changed: the list is read again before its next use.
    void documentEvent(const QString& name, const css::uno::Reference<css::uno::XInterface>& source);
    void refresh();
    Doc* find(int id);
    Doc& live(int id);
    Doc* docOf(const css::uno::Reference<css::uno::XInterface>& model);

    // PresentationSurface: what the shared member tables ask of the office.
    Variant object(const QString& path) override;
    QString programName() override { return QStringLiteral("LibreOffice Impress"); }
    QString versionText() override { return version_; }
    bool isVisible() override { return true; } // the office shows its windows itself
    void setVisible(bool visible) override;
    int activePresentation() override;
    bool canQuit() override { return false; } // the presenter's office is theirs to end
    void quit() override {}
    int count() override { return int(docs_.size()); }
    int idAt(int index) override;
    int open(const QString& file) override;
    bool exists(int id) override { return find(id) != nullptr; }
    QString name(int id) override;
    QString fullName(int id) override;
    int slideCount(int id) override { return slideCount(live(id)); }
    int showType(int id) override { return showType(live(id)); }
    void setShowType(int id, int type) override;
    void close(int id) override { close(live(id)); }
    int showRun(int id) override;
    void runShow(int id) override { runShow(live(id)); }
    void next(int id) override { step(live(id), true); }
    void previous(int id) override { step(live(id), false); }
    void exitShow(int id) override { exitShow(live(id)); }
    int showSlide(int id) override;
    int showPosition(int id) override;

    void close(Doc& d);
    int slideCount(Doc& d);
    int showType(Doc& d);
    void exitShow(Doc& d);

    // The document's presentation (its show settings are its properties), read once.
    const css::uno::Reference<css::presentation::XPresentation2>& presentationOf(Doc& d);
    // The show of a document: its controller while it runs, else empty. Notices a show that started
    // or ended in the office itself.
    css::uno::Reference<css::presentation::XSlideShowController> controller(Doc& d);
    // The same, as the office said it a moment ago (see kShowFreshMs), for calls that only read.
    css::uno::Reference<css::presentation::XSlideShowController> shownController(Doc& d);
    // The running show's slide index, as read a moment ago.
    int slideIndex(Doc& d);
    // The office's shows are asked again at the next call: something changed.
    void forgetShows();
    void showChanged(int id, int run, bool ended);
    // Starts the show, or has it start once the office is ready for it (see kAfterLoadMs).
    void runShow(Doc& d);
    // A document was just loaded; how long until its show may start (ms, 0 or less: now).
    void loaded(const css::uno::Reference<css::uno::XInterface>& model);
    qint64 readyIn(const Doc& d) const;
    // A step of the presenter: sent now, or once the show's slide has settled (step_gate.h).
    void step(Doc& d, bool forward);
    void sendStep(Doc& d, StepKind step);
    void sendWaitingSteps(Doc& d);
    void slideStarted(int id, int run);
    void slideSettled(int id, int run);
    int clicksOn(Doc& d, int index);
    void raise(const std::vector<ShowEvent>& events);

    QString id_;
    QString version_;
    bool lost_ = false;
    bool busy_ = false;
    int delayMs_ = 0;
    bool dirty_ = true;
    int nextId_ = 1;
    int nextRun_ = 1;
    QElapsedTimer clock_;
    css::uno::Reference<css::uno::XComponentContext> ctx_;
    css::uno::Reference<css::frame::XDesktop2> desktop_;
    css::uno::Reference<css::uno::XInterface> docListener_;
    std::vector<std::unique_ptr<Doc>> docs_; // the office's order
    std::shared_ptr<Subscribers> subs_;
    std::vector<std::pair<css::uno::Reference<css::uno::XInterface>, qint64>> loads_; // model, when loaded
    std::shared_ptr<bool> alive_;
};

} // namespace lx::impress
