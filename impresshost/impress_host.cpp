#include "impresshost/impress_host.h"

#include "impresshost/main_thread.h"
#include "impresshost/uno_text.h"
#include "platform/event_sinks.h"
#include "platform/host_failures.h"

#include <com/sun/star/animations/Event.hpp>
#include <com/sun/star/animations/EventTrigger.hpp>
#include <com/sun/star/animations/Timing.hpp>
#include <com/sun/star/animations/XAnimationNode.hpp>
#include <com/sun/star/animations/XAnimationNodeSupplier.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XDocumentEventBroadcaster.hpp>
#include <com/sun/star/document/XDocumentEventListener.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/frame/theGlobalEventBroadcaster.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/presentation/XPresentation2.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <map>

using namespace css;

namespace lx::impress {

namespace {

using host::badParamCount;
using host::disconnected;
using host::fail;
using host::noArgs;
using host::unknownName;

// Impress starts and ends a show a little after it was asked to; a call waits this long for it, well
// inside the companion's call timeout.
constexpr int kShowChangeMs = 700;
// What the office said of a show (whether it runs, its slide) is taken as true this long, so the
// calls of one monitor tick ask it once instead of at every call; the show's own events and every
// change made through the bridge make it ask again sooner.
constexpr qint64 kShowFreshMs = 250;

// Impress leaves a show started within about a second of its deck's loading grey for good: the
// first slide never starts, nothing is drawn, steps do nothing (the office alone does it, started
// from any client). Started later it runs, so a show waits until this long after the load.
constexpr qint64 kAfterLoadMs = 2000;

} // namespace

struct ImpressHost::Doc {
    int id = 0;
    uno::Reference<frame::XModel> model;
    uno::Reference<uno::XInterface> identity;
    QString name, fullName;
    uno::Reference<presentation::XPresentation2> pres;
    uno::Reference<container::XIndexAccess> pages; // kept: each call to the office costs a round trip
    uno::Reference<presentation::XSlideShowController> ctrl; // the running show's
    rtl::Reference<ShowListener> listener;                   // held: the office keeps only a weak one
    int run = 0;
    qint64 showAt = -1;  // when ctrl was last read from the office (the host's clock), -1: not since a change
    int index = -1;      // the show's slide, from 0
    qint64 indexAt = -1; // when index was read
    int showType = 1;
    qint64 showTypeAt = -1;
    ShowSteps steps;
    StepGate gate;
    QTimer startLater;         // a start waiting for the office (see kAfterLoadMs)
    QTimer stepsLater;         // the next look at the waiting steps
    std::map<int, int> clicks; // click effects per slide of this run
};

struct ImpressHost::Subscribers : EventSinks {};

class ImpressHost::ShowListener : public cppu::WeakImplHelper1<presentation::XSlideShowListener> {
public:
    ShowListener(std::weak_ptr<ImpressHost> host, int id, int run)
        : host_(std::move(host)), id_(id), run_(run) {}
    void SAL_CALL slideTransitionStarted() override {
        onMainThread([h = host_, id = id_, run = run_] {
            if (auto host = h.lock()) host->slideStarted(id, run);
        });
    }
    void SAL_CALL paused() override {}
    void SAL_CALL resumed() override {}
    void SAL_CALL slideTransitionEnded() override {}
    // The slide waits for the click that leaves it.
    void SAL_CALL slideAnimationsEnded() override { settled(); }
    void SAL_CALL slideEnded(sal_Bool) override { stale(false); }
    void SAL_CALL hyperLinkClicked(const OUString&) override {}
    // The slide's effects have begun: its first click effect waits for its click.
    void SAL_CALL beginEvent(const uno::Reference<animations::XAnimationNode>&) override { settled(); }
    void SAL_CALL endEvent(const uno::Reference<animations::XAnimationNode>&) override {}
    void SAL_CALL repeat(const uno::Reference<animations::XAnimationNode>&, sal_Int32) override {}
    void SAL_CALL disposing(const lang::EventObject&) override { stale(true); } // the show ended

private:
    void settled() {
        onMainThread([h = host_, id = id_, run = run_] {
            if (auto host = h.lock()) host->slideSettled(id, run);
        });
    }
    void stale(bool show) {
        onMainThread([h = host_, id = id_, run = run_, show] {
            if (auto host = h.lock()) host->showChanged(id, run, show);
        });
    }
    std::weak_ptr<ImpressHost> host_;
    int id_, run_;
};

class ImpressHost::DocumentListener : public cppu::WeakImplHelper1<document::XDocumentEventListener> {
public:
    explicit DocumentListener(std::weak_ptr<ImpressHost> host) : host_(std::move(host)) {}
    void SAL_CALL documentEventOccured(const document::DocumentEvent& e) override {
        onMainThread([h = host_, name = fromUno(e.EventName), source = e.Source] {
            if (auto host = h.lock()) host->documentEvent(name, source);
        });
    }
    void SAL_CALL disposing(const lang::EventObject&) override {}

private:
    std::weak_ptr<ImpressHost> host_;
};

ImpressHost::ImpressHost()
    : id_(QUuid::createUuid().toString(QUuid::WithoutBraces)), subs_(std::make_shared<Subscribers>()) {
    clock_.start();
}

ImpressHost::~ImpressHost() {
    if (lost_ || !ctx_.is()) return;
    try {
        if (docListener_.is())
            uno::Reference<document::XDocumentEventBroadcaster>(frame::theGlobalEventBroadcaster::get(ctx_),
                                                                uno::UNO_QUERY_THROW)
                ->removeDocumentEventListener(
                    uno::Reference<document::XDocumentEventListener>(docListener_, uno::UNO_QUERY));
        for (const auto& d : docs_)
            if (d->ctrl.is() && d->listener.is()) d->ctrl->removeSlideShowListener(d->listener.get());
    } catch (const uno::Exception&) {
    }
}

void ImpressHost::attach(uno::Reference<uno::XComponentContext> office) {
    ctx_ = std::move(office);
    desktop_ = frame::Desktop::create(ctx_);
    const uno::Reference<document::XDocumentEventListener> l = new DocumentListener(weak_from_this());
    docListener_ = l;
    uno::Reference<document::XDocumentEventBroadcaster>(frame::theGlobalEventBroadcaster::get(ctx_),
                                                        uno::UNO_QUERY_THROW)
        ->addDocumentEventListener(l);
    // The version as the office's About box names it.
    QString product, version;
    try {
        const uno::Reference<lang::XMultiServiceFactory> config =
            configuration::theDefaultProvider::get(ctx_);
        const uno::Any args(
            beans::NamedValue(OUString("nodepath"), uno::Any(OUString("/org.openoffice.Setup/Product"))));
        const uno::Reference<container::XNameAccess> product_(
            config->createInstanceWithArguments(OUString("com.sun.star.configuration.ConfigurationAccess"),
                                                uno::Sequence<uno::Any>(&args, 1)),
            uno::UNO_QUERY_THROW);
        OUString s;
        if (product_->getByName(OUString("ooName")) >>= s) product = fromUno(s);
        if (product_->getByName(OUString("ooSetupVersion")) >>= s) version = fromUno(s);
    } catch (const uno::Exception&) {
    }
    version_ = lx::impress::versionText(product, version);
}

void ImpressHost::lose() {
    lost_ = true;
    for (auto& d : docs_)
        d->listener.clear();
    docs_.clear();
    subs_->clear();
}

std::unique_ptr<EventSubscription> ImpressHost::subscribe(AutomationEvents& sink) {
    if (lost_) host::unavailable();
    return subs_->subscribe(sink);
}

void ImpressHost::raise(const std::vector<ShowEvent>& events) {
    for (ShowEvent e : events) {
        switch (e) {
        case ShowEvent::Slide:
            subs_->raise(&AutomationEvents::SlideShowNextSlide);
            break;
        case ShowEvent::Build:
            subs_->raise(&AutomationEvents::SlideShowNextBuild);
            break;
        case ShowEvent::Click:
            subs_->raise(&AutomationEvents::SlideShowNextClick);
            break;
        }
    }
}

void ImpressHost::documentEvent(const QString& name, const uno::Reference<uno::XInterface>& source) {
    if (lost_) return;
    if (name == QLatin1String("OnFocus") || name == QLatin1String("OnUnfocus") ||
        name == QLatin1String("OnModifyChanged"))
        return;
    if (name == QLatin1String("OnLoadFinished") || name == QLatin1String("OnLoad")) loaded(source);
    dirty_ = true;
    forgetShows(); // a show's own view opens and closes with document events
    if (name != QLatin1String("OnStartPresentation")) return;
    // A show started in the office itself: its events are heard from its first slide on. The
    // controller comes a little after the event.
    auto tries = std::make_shared<int>(10);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [w = weak_from_this(), source, tries, poll] {
        auto self = w.lock();
        if (!self || self->lost_) return;
        try {
            self->refresh();
            if (Doc* d = self->docOf(source); d && !self->controller(*d).is() && --*tries > 0)
                QTimer::singleShot(100, *poll);
        } catch (const std::exception&) {
        } catch (const uno::Exception&) {
        }
        if (*tries <= 0) poll->operator=(nullptr);
    };
    QTimer::singleShot(0, *poll);
}

void ImpressHost::refresh() {
    if (!dirty_) return;
    std::vector<std::unique_ptr<Doc>> next;
    const uno::Reference<container::XEnumeration> e = desktop_->getComponents()->createEnumeration();
    while (e->hasMoreElements()) {
        const uno::Reference<lang::XServiceInfo> info(e->nextElement(), uno::UNO_QUERY);
        if (!info.is() || !info->supportsService(OUString("com.sun.star.presentation.PresentationDocument")))
            continue;
        const uno::Reference<frame::XModel> model(info, uno::UNO_QUERY);
        if (!model.is()) continue;
        const uno::Reference<uno::XInterface> identity(model, uno::UNO_QUERY);
        // The office lists a document once per view: a full-screen show opens a second one. The
        // document keeps its first place and its id; a second entry made it a new presentation,
        // so every reference to it went dead while its show ran.
        if (std::any_of(next.begin(), next.end(), [&](const auto& n) { return n->identity == identity; }))
            continue;
        std::unique_ptr<Doc> d;
        // A full-screen show runs in a frame of its own, newer than the document's, which lists the
        // document once more: it keeps one entry, its id (references to it and its show stay good)
        // and the place of its own frame, the later one.
        if (const auto seen = std::find_if(next.begin(), next.end(),
                                           [&](const auto& n) { return n->identity == identity; });
            seen != next.end()) {
            d = std::move(*seen);
            next.erase(seen);
        }
        for (auto& old : docs_)
            if (!d && old && old->identity == identity) {
                d = std::move(old);
                break;
            }
        if (!d) {
            d = std::make_unique<Doc>();
            d->id = nextId_++;
            d->model = model;
            d->identity = identity;
            // Owned by the document: gone with it, they never fire for a closed one.
            Doc* doc = d.get();
            doc->startLater.setSingleShot(true);
            doc->stepsLater.setSingleShot(true);
            QObject::connect(&doc->startLater, &QTimer::timeout, [this, doc] {
                if (lost_) return;
                try {
                    runShow(*doc);
                } catch (...) {
                    // Closed meanwhile: nothing to start.
                }
            });
            QObject::connect(&doc->stepsLater, &QTimer::timeout, [this, doc] {
                if (!lost_) sendWaitingSteps(*doc);
            });
            // First seen now, it may have been loaded a moment ago (the bridge attached while the
            // office opened it): its show waits as after a load.
            if (std::none_of(loads_.begin(), loads_.end(),
                             [&](const auto& l) { return l.first == identity; }))
                loaded(identity);
        }
        const QString url = fromUno(model->getURL());
        QString title;
        if (url.isEmpty())
            if (const uno::Reference<frame::XTitle> t{model, uno::UNO_QUERY}; t.is())
                title = fromUno(t->getTitle());
        d->name = presentationName(url, title);
        const QUrl u(url);
        d->fullName = u.isLocalFile() ? u.toLocalFile() : d->name;
        next.push_back(std::move(d));
    }
    docs_ = std::move(next); // documents gone with their ids: references to them fail from now on
    dirty_ = false;
}

ImpressHost::Doc* ImpressHost::find(int id) {
    for (const auto& d : docs_)
        if (d->id == id) return d.get();
    return nullptr;
}

ImpressHost::Doc& ImpressHost::live(int id) {
    Doc* d = find(id);
    if (!d) disconnected();
    return *d;
}

ImpressHost::Doc* ImpressHost::docOf(const uno::Reference<uno::XInterface>& model) {
    const uno::Reference<uno::XInterface> identity(model, uno::UNO_QUERY);
    if (!identity.is()) return nullptr;
    for (const auto& d : docs_)
        if (d->identity == identity) return d.get();
    return nullptr;
}

Variant ImpressHost::object(const QString& path) {
    return Variant(Dispatch(shared_from_this(), path));
}

Variant ImpressHost::invoke(const QString& path, CallKind kind, const QString& member,
                            const QList<Variant>& args) {
    if (lost_) host::unavailable();
    if (!desktop_.is()) fail(QStringLiteral("The presentation program is starting."));
    if (delayMs_ > 0) QThread::msleep(ulong(delayMs_));
    if (busy_) fail(QStringLiteral("The message filter indicated that the application is busy."));
    try {
        refresh();
        return server::answer(*this, path, kind, member, args);
    } catch (const lang::DisposedException&) {
        dirty_ = true; // a document closed under us, or a show ended
        forgetShows();
        if (lost_) host::unavailable();
        disconnected();
    } catch (const uno::Exception& e) {
        dirty_ = true;
        forgetShows();
        if (lost_) host::unavailable();
        fail(fromUno(e.Message));
    }
}

void ImpressHost::setVisible(bool visible) {
    if (!visible)
        fail(QStringLiteral(
            "Application.Visible : Invalid request.  Hiding the application window is not allowed."));
    for (const auto& d : docs_) {
        const uno::Reference<frame::XController> c = d->model->getCurrentController();
        if (!c.is()) continue;
        if (const uno::Reference<frame::XFrame> f = c->getFrame(); f.is())
            if (const uno::Reference<awt::XWindow> w = f->getContainerWindow(); w.is()) w->setVisible(true);
    }
}

int ImpressHost::activePresentation() {
    Doc* d = docOf(desktop_->getCurrentComponent());
    if (!d) host::noActivePresentation();
    return d->id;
}

QString ImpressHost::name(int id) {
    return live(id).name;
}

QString ImpressHost::fullName(int id) {
    return live(id).fullName;
}

int ImpressHost::idAt(int index) {
    return docs_.at(size_t(index))->id;
}

int ImpressHost::open(const QString& file) {
    const QString full = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(full).isFile()) fail(QStringLiteral("Presentations.Open : %1 was not found.").arg(full));
    const uno::Reference<frame::XComponentLoader> loader(desktop_, uno::UNO_QUERY_THROW);
    uno::Reference<lang::XComponent> c;
    try {
        c = loader->loadComponentFromURL(toUno(QUrl::fromLocalFile(full).toString(QUrl::FullyEncoded)),
                                         OUString("_default"), 0, {});
    } catch (const uno::Exception& e) {
        fail(QStringLiteral("Presentations.Open : ") + fromUno(e.Message));
    }
    if (!c.is()) fail(QStringLiteral("Presentations.Open : %1 could not be opened.").arg(full));
    loaded(c);
    dirty_ = true;
    refresh();
    Doc* d = docOf(c);
    if (!d) fail(QStringLiteral("Presentations.Open : %1 is not a presentation.").arg(full));
    return d->id;
}

const uno::Reference<presentation::XPresentation2>& ImpressHost::presentationOf(Doc& d) {
    if (!d.pres.is())
        d.pres.set(uno::Reference<presentation::XPresentationSupplier>(d.model, uno::UNO_QUERY_THROW)
                       ->getPresentation(),
                   uno::UNO_QUERY_THROW);
    return d.pres;
}

uno::Reference<presentation::XSlideShowController> ImpressHost::controller(Doc& d) {
    uno::Reference<presentation::XSlideShowController> c = presentationOf(d)->getController();
    try {
        if (c.is() && !c->isRunning()) c.clear();
    } catch (const lang::DisposedException&) {
        c.clear(); // an ended show's controller
    }
    d.showAt = clock_.elapsed();
    if (c == d.ctrl) return c;
    d.indexAt = -1;
    if (d.ctrl.is() && d.listener.is()) {
        try {
            d.ctrl->removeSlideShowListener(d.listener.get());
        } catch (const uno::Exception&) {
        }
    }
    d.listener.clear();
    d.ctrl = c;
    if (!c.is()) return c;
    // A new show: a window path of its own, its steps counted afresh.
    d.run = nextRun_++;
    d.steps = ShowSteps();
    d.gate = StepGate();
    d.stepsLater.stop();
    d.clicks.clear();
    d.listener = new ShowListener(weak_from_this(), d.id, d.run);
    c->addSlideShowListener(d.listener.get());
    // Its first slide may be on already, before we listened.
    const int index = c->getCurrentSlideIndex();
    if (index >= 0) raise(d.steps.slideStarted(index, clicksOn(d, index), clock_.elapsed()));
    return c;
}

uno::Reference<presentation::XSlideShowController> ImpressHost::shownController(Doc& d) {
    if (d.showAt >= 0 && clock_.elapsed() - d.showAt < kShowFreshMs) return d.ctrl;
    return controller(d);
}

int ImpressHost::slideIndex(Doc& d) {
    if (d.indexAt < 0 || clock_.elapsed() - d.indexAt >= kShowFreshMs) {
        d.index = d.ctrl->getCurrentSlideIndex();
        d.indexAt = clock_.elapsed();
    }
    return d.index;
}

void ImpressHost::forgetShows() {
    for (const auto& d : docs_)
        d->showAt = d->indexAt = d->showTypeAt = -1;
}

void ImpressHost::showChanged(int id, int run, bool ended) {
    Doc* d = find(id);
    if (!d || d->run != run) return;
    d->indexAt = -1;
    if (ended) d->showAt = -1;
}

int ImpressHost::clicksOn(Doc& d, int index) {
    if (const auto it = d.clicks.find(index); it != d.clicks.end()) return it->second;
    int clicks = 0;
    try {
        const uno::Reference<drawing::XDrawPagesSupplier> pages(d.model, uno::UNO_QUERY_THROW);
        const uno::Reference<animations::XAnimationNodeSupplier> slide(
            pages->getDrawPages()->getByIndex(index), uno::UNO_QUERY_THROW);
        const uno::Reference<container::XEnumerationAccess> root(slide->getAnimationNode(), uno::UNO_QUERY);
        // The main sequence holds one group per click; automatic effects begin without one.
        const uno::Reference<container::XEnumeration> top = root.is() ? root->createEnumeration() : nullptr;
        while (top.is() && top->hasMoreElements()) {
            const uno::Reference<animations::XAnimationNode> seq(top->nextElement(), uno::UNO_QUERY);
            if (!seq.is()) continue;
            bool main = false;
            for (const beans::NamedValue& v : seq->getUserData()) {
                sal_Int16 type = 0;
                if (v.Name == "node-type" && (v.Value >>= type) && type == 4) main = true; // main sequence
            }
            const uno::Reference<container::XEnumerationAccess> groups(seq, uno::UNO_QUERY);
            if (!main || !groups.is()) continue;
            const uno::Reference<container::XEnumeration> g = groups->createEnumeration();
            while (g->hasMoreElements()) {
                const uno::Reference<animations::XAnimationNode> group(g->nextElement(), uno::UNO_QUERY);
                if (!group.is()) continue;
                const uno::Any begin = group->getBegin();
                animations::Event event;
                animations::Timing timing;
                if (((begin >>= event) && event.Trigger == animations::EventTrigger::ON_NEXT) ||
                    ((begin >>= timing) && timing == animations::Timing_INDEFINITE))
                    ++clicks;
            }
        }
    } catch (const uno::Exception&) {
        clicks = 0;
    }
    d.clicks[index] = clicks;
    return clicks;
}

void ImpressHost::slideStarted(int id, int run) {
    if (lost_) return;
    Doc* d = find(id);
    if (!d || d->run != run || !d->ctrl.is()) return;
    try {
        const int index = d->ctrl->getCurrentSlideIndex();
        d->index = index;
        d->indexAt = clock_.elapsed();
        d->gate.slideStarting(clock_.elapsed());
        if (index < 0) return;
        raise(d->steps.slideStarted(index, clicksOn(*d, index), clock_.elapsed()));
    } catch (const uno::Exception&) {
    }
}

void ImpressHost::runShow(Doc& d) {
    if (controller(d).is()) {
        // A show that runs keeps its place and comes to the front.
        try {
            d.ctrl->activate();
        } catch (const uno::Exception&) {
        }
        return;
    }
    if (uno::Reference<drawing::XDrawPagesSupplier>(d.model, uno::UNO_QUERY_THROW)
            ->getDrawPages()
            ->getCount() < 1)
        fail(QStringLiteral("SlideShowSettings.Run : Invalid request.  There are no slides to show."));
    if (const qint64 wait = readyIn(d); wait > 0) {
        // The show starts a moment later, without holding the bridge meanwhile.
        if (!d.startLater.isActive()) d.startLater.start(int(wait));
        return;
    }
    const QDeadlineTimer deadline(kShowChangeMs);
    d.pres->start();
    while (!deadline.hasExpired() && !controller(d).is())
        QThread::msleep(20);
    // Its first slide is still starting.
    if (d.ctrl.is()) d.gate.slideStarting(clock_.elapsed());
}

void ImpressHost::loaded(const uno::Reference<uno::XInterface>& model) {
    const qint64 now = clock_.elapsed();
    std::erase_if(loads_, [&](const auto& l) { return now - l.second >= kAfterLoadMs || l.first == model; });
    loads_.emplace_back(model, now);
}

qint64 ImpressHost::readyIn(const Doc& d) const {
    for (const auto& [model, at] : loads_)
        if (model == d.identity) return at + kAfterLoadMs - clock_.elapsed();
    return 0;
}

void ImpressHost::step(Doc& d, bool forward) {
    d.gate.push(forward ? StepKind::Next : StepKind::Previous);
    // A step that may go at once goes inside this call, so its failure is the caller's.
    if (const auto ready = d.gate.take(clock_.elapsed())) sendStep(d, *ready);
    sendWaitingSteps(d);
}

void ImpressHost::sendStep(Doc& d, StepKind step) {
    const uno::Reference<presentation::XSlideShowController> c = d.ctrl;
    const qint64 now = clock_.elapsed();
    const int slide = d.steps.slide();
    d.indexAt = -1;
    if (step == StepKind::Next) {
        const std::vector<ShowEvent> events = d.steps.next(now);
        // The click comes first, as a presenter's click does; a build follows it.
        raise({events.front()});
        // Past the last slide Impress shows its end screen: no slide starts.
        if (events.size() == 1 && slide >= 0 && slide + 1 < slideCount(d)) d.gate.awaitSlide(now);
        c->gotoNextEffect();
        raise({events.begin() + 1, events.end()});
    } else {
        if (!d.steps.previous(now) && slide > 0) d.gate.awaitSlide(now);
        c->gotoPreviousEffect();
    }
}

void ImpressHost::sendWaitingSteps(Doc& d) {
    if (!d.ctrl.is()) return;
    while (const auto step = d.gate.take(clock_.elapsed())) {
        try {
            sendStep(d, *step);
        } catch (const uno::Exception&) {
            // The show ended while the step waited: as a step on an ended show, it does nothing.
        }
    }
    const qint64 in = d.gate.retryIn(clock_.elapsed());
    if (in >= 0 && !d.stepsLater.isActive()) d.stepsLater.start(int(in));
}

void ImpressHost::slideSettled(int id, int run) {
    Doc* d = find(id);
    if (lost_ || !d || d->run != run) return;
    d->gate.settled();
    sendWaitingSteps(*d);
}

int ImpressHost::slideCount(Doc& d) {
    if (!d.pages.is())
        d.pages.set(
            uno::Reference<drawing::XDrawPagesSupplier>(d.model, uno::UNO_QUERY_THROW)->getDrawPages(),
            uno::UNO_QUERY_THROW);
    return int(d.pages->getCount());
}

void ImpressHost::close(Doc& d) {
    const uno::Reference<util::XCloseable> closeable(d.model, uno::UNO_QUERY_THROW);
    dirty_ = true;
    closeable->close(true);
    refresh();
}

void ImpressHost::exitShow(Doc& d) {
    d.startLater.stop();
    presentationOf(d)->end();
    const QDeadlineTimer deadline(kShowChangeMs);
    while (!deadline.hasExpired() && controller(d).is())
        QThread::msleep(20);
}

int ImpressHost::showType(Doc& d) {
    // Read each tick for both slots; changed in the office's dialog, it shows a moment later.
    if (d.showTypeAt < 0 || clock_.elapsed() - d.showTypeAt >= kShowFreshMs) {
        const uno::Reference<beans::XPropertySet> p(presentationOf(d).get());
        bool fullScreen = true, endless = false;
        p->getPropertyValue(OUString("IsFullScreen")) >>= fullScreen;
        p->getPropertyValue(OUString("IsEndless")) >>= endless;
        d.showType = showTypeOf(fullScreen, endless);
        d.showTypeAt = clock_.elapsed();
    }
    return d.showType;
}

void ImpressHost::setShowType(int id, int type) {
    Doc& d = live(id);
    const auto s = switchesFor(type);
    if (!s) fail(QStringLiteral("SlideShowSettings.ShowType : The specified value is out of range."));
    // The show settings are the presentation's own properties.
    const uno::Reference<beans::XPropertySet> p(presentationOf(d).get());
    d.showTypeAt = -1;
    p->setPropertyValue(OUString("IsFullScreen"), uno::Any(s->fullScreen));
    p->setPropertyValue(OUString("IsEndless"), uno::Any(s->endless));
}

int ImpressHost::showRun(int id) {
    Doc& d = live(id);
    return shownController(d).is() ? d.run : 0;
}

int ImpressHost::showSlide(int id) {
    return slideIndex(live(id)) + 1;
}

int ImpressHost::showPosition(int id) {
    return slideIndex(live(id)) + 1;
}

} // namespace lx::impress
