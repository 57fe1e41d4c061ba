/*
 * Keeps the in-memory state of the presentation host: the open presentations, each with its slide
 * show position, and the order in which they were activated. pres_ holds them in opening order and
 * answers index lookups; active_ holds their ids with the active one last. Each change calls
 * changed() so that watchers can redraw, and show steps raise events to the subscribed sinks.
 * Automation calls enter through invoke, which honours quit, delay and busy before answering;
 * after quit the state is cleared and new subscriptions and calls are refused.
 */
#include "slidehost/model/application.h"

#include "platform/host_failures.h"
#include "slidehost/model/pptx_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>
#include <algorithm>

namespace lx::slidehost {

using host::badParamCount;
using host::disconnected;
using host::fail;
using host::noArgs;
using host::outOfRange;
using host::unknownName;

// One open presentation; running, run, runType, atEnd, slide and builds describe its show, with
// slide 1-based while a show runs and 0 otherwise.
struct Application::Pres {
    int id = 0;
    QString name, fullName;
    QByteArray file; // the file's name as the system has it; empty without a file
    PresentationContent c;
    bool running = false;
    int run = 0;
    int runType = 1;
    bool atEnd = false;
    int slide = 0;
    int builds = 0;

    // Builds of the 1-based slide n: 0 outside 1..slides, and negative entries count as 0; with
    // builds {2, 0}, buildsOn(1) is 2 and buildsOn(3) is 0.
    int buildsOn(int n) const {
        return n >= 1 && n <= int(c.builds.size()) ? std::max(0, c.builds[size_t(n - 1)]) : 0;
    }
};

// Each instance gets a fresh UUID, without braces, as its id.
Application::Application() : id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

Application::~Application() = default;

std::unique_ptr<EventSubscription> Application::subscribe(AutomationEvents& sink) {
    if (quit_) host::unavailable();
    return sinks_.subscribe(sink);
}

void Application::raiseSlide() {
    sinks_.raise(&AutomationEvents::SlideShowNextSlide);
}
void Application::raiseBuild() {
    sinks_.raise(&AutomationEvents::SlideShowNextBuild);
}
void Application::raiseClick() {
    sinks_.raise(&AutomationEvents::SlideShowNextClick);
}

void Application::changed() {
    if (onChanged) onChanged();
}

void Application::quit() {
    // A second quit does nothing; the first clears all state and sinks before calling onChanged
    // and then onQuit.
    if (quit_) return;
    quit_ = true;
    pres_.clear();
    active_.clear();
    sinks_.clear();
    changed();
    if (onQuit) onQuit();
}

int Application::addPresentation(const QString& name, int slides, int showType, int buildsPerSlide) {
    PresentationContent c;
    c.slides = std::max(0, slides);
    c.showType = showType;
    // Negative counts become 0, so slides -3 gives no slides; every slide gets the same build
    // count.
    c.builds.assign(size_t(c.slides), std::max(0, buildsPerSlide));
    return addPresentation(name, c);
}

int Application::addPresentation(const QString& name, const PresentationContent& content,
                                 const QString& fullName) {
    auto p = std::make_unique<Pres>();
    p->id = nextId_++;
    // Unnamed presentations are numbered from untitled_, which only grows.
    p->name = name.isEmpty() ? QStringLiteral("Presentation%1.pptx").arg(untitled_++) : name;
    p->fullName = fullName.isEmpty() ? p->name : fullName;
    p->c = content;
    p->c.slides = std::max(0, p->c.slides);
    const int id = p->id;
    pres_.push_back(std::move(p));
    // A new presentation becomes the active one and makes the application visible.
    active_.push_back(id);
    visible_ = true;
    changed();
    return id;
}

int Application::openFile(const QString& path) {
    return openFile(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
}

int Application::openFile(const QByteArray& path) {
    // Relative names are joined to the current directory as bytes, so names that are not UTF-8
    // keep their bytes; the open check below compares these bytes exactly.
    const QByteArray file = path.startsWith('/') ? path : QFile::encodeName(QDir::currentPath()) + '/' + path;
    for (const auto& p : pres_)
        if (p->file == file) { // already open: PowerPoint brings it to the front
            const int id = p->id;
            activate(id);
            return id;
        }
    PresentationContent c;
    try {
        c = readPresentationFile(file);
    } catch (const FileError& e) {
        // A read failure becomes a Presentations.Open failure carrying the reader's message.
        fail(QStringLiteral("Presentations.Open : ") + e.message());
    }
    // A name that is not UTF-8 is shown as well as it can be; its bytes stay what is opened.
    const QString full = QFile::decodeName(file);
    const int id = addPresentation(QFileInfo(full).fileName(), c, full);
    find(id)->file = file;
    return id;
}

Application::Pres* Application::find(int id) {
    for (const auto& p : pres_)
        if (p->id == id) return p.get();
    return nullptr;
}

Application::Pres& Application::live(int id) {
    Pres* p = find(id);
    // Every accessor below goes through live, so an unknown or closed id reaches disconnected().
    if (!p) disconnected();
    return *p;
}

void Application::activate(int id) {
    // Unknown ids are ignored; otherwise the id moves to the end of active_, which makes it the
    // active presentation.
    if (!find(id)) return;
    std::erase(active_, id);
    active_.push_back(id);
    changed();
}

void Application::setVisible(bool v) {
    // Only hiding a visible application fails; false while already hidden returns below with no
    // change.
    if (!v && visible_)
        fail(QStringLiteral(
            "Application.Visible : Invalid request.  Hiding the application window is not allowed."));
    if (visible_ == v) return;
    visible_ = v;
    changed();
}

void Application::runShow(int id) {
    Pres& p = live(id);
    if (p.c.slides < 1)
        fail(QStringLiteral("SlideShowSettings.Run : Invalid request.  There are no slides to show."));
    if (p.running && !p.atEnd) {
        // A show that runs keeps its place and comes to the front, so a step followed by Run (what
        // the foreground presentation's hotkeys do) keeps the step.
        std::erase(active_, id);
        active_.push_back(id);
        changed();
        return;
    }
    // A new run number is taken only when no show was running; restarting one that stood at its
    // end keeps its number and goes back to slide 1.
    if (!p.running) p.run = nextRun_++;
    p.running = true;
    p.runType = p.c.showType;
    p.atEnd = false;
    p.slide = 1;
    p.builds = 0;
    std::erase(active_, id);
    active_.push_back(id);
    changed();
    // SlideShowNextSlide is raised after changed(), so sinks already see the new slide.
    raiseSlide();
}

// Each step raises a click first. With 2 slides and builds {1, 0}: slide 1 goes from 0 to 1 builds
// (NextBuild), then slide 2 (NextSlide), then the end with no event, and the next call ends the
// show.
void Application::next(int id) {
    Pres& p = live(id);
    if (!p.running) return;
    raiseClick();
    Pres* q = find(id); // a sink may have closed it
    if (!q || !q->running) return;
    if (q->atEnd) {
        exitShow(id);
        return;
    }
    if (q->builds < q->buildsOn(q->slide)) {
        ++q->builds;
        changed();
        raiseBuild();
        return;
    }
    if (q->slide >= q->c.slides) {
        q->atEnd = true;
        changed();
        return;
    }
    ++q->slide;
    q->builds = 0;
    changed();
    raiseSlide();
}

void Application::previous(int id) {
    Pres& p = live(id);
    if (!p.running) return;
    // Going back from the end lands on the last slide, fully built.
    if (p.atEnd) {
        p.atEnd = false;
        p.slide = p.c.slides;
        p.builds = p.buildsOn(p.slide);
        changed();
        raiseSlide();
        return;
    }
    // Undoing a build raises no event.
    if (p.builds > 0) {
        --p.builds;
        changed();
        return;
    }
    // On slide 1 with no builds shown, previous does nothing.
    if (p.slide <= 1) return;
    --p.slide;
    p.builds = p.buildsOn(p.slide); // back onto a slide shows it fully built
    changed();
    raiseSlide();
}

void Application::exitShow(int id) {
    Pres& p = live(id);
    // Stopping a show that is not running does nothing; once stopped, showRun reports 0.
    if (!p.running) return;
    p.running = false;
    p.atEnd = false;
    p.slide = 0;
    p.builds = 0;
    changed();
}

void Application::close(int id) {
    // The id is checked first, so closing an unknown one reaches disconnected() before anything is
    // removed.
    live(id);
    std::erase_if(pres_, [id](const auto& p) { return p->id == id; });
    std::erase(active_, id);
    changed();
}

// A copy of each presentation's state, in opening order.
std::vector<PresentationView> Application::presentations() const {
    std::vector<PresentationView> out;
    for (const auto& p : pres_) {
        PresentationView v;
        v.id = p->id;
        v.name = p->name;
        v.fullName = p->fullName;
        v.slides = p->c.slides;
        v.showType = p->c.showType;
        v.showRunning = p->running;
        v.showRun = p->run;
        v.runType = p->runType;
        v.atEnd = p->atEnd;
        v.slide = p->slide;
        v.buildsDone = p->builds;
        v.buildsOnSlide = p->buildsOn(p->slide);
        out.push_back(v);
    }
    return out;
}

Variant Application::object(const QString& path) {
    return Variant(Dispatch(shared_from_this(), path));
}

Variant Application::invoke(const QString& path, CallKind kind, const QString& member,
                            const QList<Variant>& args) {
    if (quit_) host::unavailable();
    // The delay comes before the busy check, so a busy answer is delayed too.
    if (delayMs_ > 0) QThread::msleep(ulong(delayMs_));
    if (busy_) fail(QStringLiteral("The message filter indicated that the application is busy."));
    return server::answer(*this, path, kind, member, args);
}

int Application::activePresentation() {
    // The most recently activated presentation that is still open.
    if (active_.empty()) host::noActivePresentation();
    return active_.back();
}

int Application::idAt(int index) {
    // index counts from 0 in opening order; an index out of range makes at() throw
    // std::out_of_range.
    return pres_.at(size_t(index))->id;
}

QString Application::name(int id) {
    return live(id).name;
}

QString Application::fullName(int id) {
    return live(id).fullName;
}

int Application::slideCount(int id) {
    return live(id).c.slides;
}

int Application::showType(int id) {
    return live(id).c.showType;
}

void Application::setShowType(int id, int type) {
    Pres& p = live(id);
    // Show types 1 to 4 are accepted; FrameWindow hosts the show itself for types 2 and 4.
    if (type < 1 || type > 4)
        fail(QStringLiteral("SlideShowSettings.ShowType : The specified value is out of range."));
    p.c.showType = type;
    changed();
}

int Application::showRun(int id) {
    const Pres& p = live(id);
    // 0 while no show runs.
    return p.running ? p.run : 0;
}

int Application::showSlide(int id) {
    const Pres& p = live(id);
    // At the end of a show the slide is 0 while the position stays at the slide count, e.g. 5
    // slides give 0 and 5.
    return p.atEnd ? 0 : p.slide;
}

int Application::showPosition(int id) {
    const Pres& p = live(id);
    return p.atEnd ? p.c.slides : p.slide;
}

} // namespace lx::slidehost
