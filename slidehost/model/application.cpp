#include "slidehost/model/application.h"

#include "automation_server/member_table.h"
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

    int buildsOn(int n) const {
        return n >= 1 && n <= int(c.builds.size()) ? std::max(0, c.builds[size_t(n - 1)]) : 0;
    }
    QString path() const { return server::ObjectPath::presentation(id); }
    QString windowPath() const { return server::ObjectPath::window(id, run); }
};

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
    c.builds.assign(size_t(c.slides), std::max(0, buildsPerSlide));
    return addPresentation(name, c);
}

int Application::addPresentation(const QString& name, const PresentationContent& content,
                                 const QString& fullName) {
    auto p = std::make_unique<Pres>();
    p->id = nextId_++;
    p->name = name.isEmpty() ? QStringLiteral("Presentation%1.pptx").arg(untitled_++) : name;
    p->fullName = fullName.isEmpty() ? p->name : fullName;
    p->c = content;
    p->c.slides = std::max(0, p->c.slides);
    const int id = p->id;
    pres_.push_back(std::move(p));
    active_.push_back(id);
    visible_ = true;
    changed();
    return id;
}

int Application::openFile(const QString& path) {
    return openFile(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
}

int Application::openFile(const QByteArray& path) {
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
    if (!p) disconnected();
    return *p;
}

void Application::activate(int id) {
    if (!find(id)) return;
    std::erase(active_, id);
    active_.push_back(id);
    changed();
}

void Application::setVisible(bool v) {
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
    if (!p.running) p.run = nextRun_++;
    p.running = true;
    p.runType = p.c.showType;
    p.atEnd = false;
    p.slide = 1;
    p.builds = 0;
    std::erase(active_, id);
    active_.push_back(id);
    changed();
    raiseSlide();
}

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
    if (p.atEnd) {
        p.atEnd = false;
        p.slide = p.c.slides;
        p.builds = p.buildsOn(p.slide);
        changed();
        raiseSlide();
        return;
    }
    if (p.builds > 0) {
        --p.builds;
        changed();
        return;
    }
    if (p.slide <= 1) return;
    --p.slide;
    p.builds = p.buildsOn(p.slide); // back onto a slide shows it fully built
    changed();
    raiseSlide();
}

void Application::exitShow(int id) {
    Pres& p = live(id);
    if (!p.running) return;
    p.running = false;
    p.atEnd = false;
    p.slide = 0;
    p.builds = 0;
    changed();
}

void Application::close(int id) {
    live(id);
    std::erase_if(pres_, [id](const auto& p) { return p->id == id; });
    std::erase(active_, id);
    changed();
}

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

Variant Application::presentationObject(const Pres& p) {
    return object(p.path());
}

Variant Application::item(const QList<Variant>& args, const QString& collection) {
    const int i = server::itemIndex(args[0], int(pres_.size()), collection,
                                    [this](int i) { return pres_[size_t(i)]->name; });
    return presentationObject(*pres_[size_t(i)]);
}

Variant Application::invoke(const QString& path, CallKind kind, const QString& member,
                            const QList<Variant>& args) {
    if (quit_) host::unavailable();
    if (delayMs_ > 0) QThread::msleep(ulong(delayMs_));
    if (busy_) fail(QStringLiteral("The message filter indicated that the application is busy."));
    using Kind = server::ObjectPath::Kind;
    using Args = QList<Variant>;
    const server::ObjectPath at = server::parseObjectPath(path);
    if (at.kind == Kind::Application) {
        static const server::MemberTable<Application> members{
            {.name = QLatin1StringView("Visible"),
             .get = [](Application& a, const Args&) { return Variant(a.visible_ ? -1 : 0); }, // msoTrue/False
             .put = [](Application& a, const Variant& v) { a.setVisible(v.toBool()); }},
            {.name = QLatin1StringView("Version"),
             .get = [](Application& a, const Args&) { return Variant(a.version_); }},
            {.name = QLatin1StringView("Name"),
             .get = [](Application&, const Args&) { return Variant(QStringLiteral("slidehost")); }},
            {.name = QLatin1StringView("Presentations"),
             .get =
                 [](Application& a, const Args& args) {
                     return args.isEmpty() ? a.object(QStringLiteral("/Presentations"))
                                           : a.item(args, QStringLiteral("Presentations"));
                 },
             .maxArgs = 1},
            {.name = QLatin1StringView("ActivePresentation"),
             .get =
                 [](Application& a, const Args&) {
                     if (a.active_.empty()) host::noActivePresentation();
                     return a.presentationObject(a.live(a.active_.back()));
                 }},
            {.name = QLatin1StringView("Quit"), .get = [](Application& a, const Args&) {
                 a.quit();
                 return Variant();
             }}};
        return members.invoke(*this, kind, member, args);
    }
    if (at.kind == Kind::Presentations) {
        static const server::MemberTable<Application> members{
            {.name = QLatin1StringView("Count"),
             .get = [](Application& a, const Args&) { return Variant(int(a.pres_.size())); }},
            {.name = QLatin1StringView("Item"),
             .get = [](Application& a,
                       const Args& args) { return a.item(args, QStringLiteral("Presentations")); },
             .minArgs = 1,
             .maxArgs = 1},
            // Open(FileName, ReadOnly, Untitled, WithWindow): only the file matters here.
            {.name = QLatin1StringView("Open"),
             .get =
                 [](Application& a, const Args& args) {
                     const QString file = args[0].toString();
                     if (file.isEmpty()) fail(QStringLiteral("Presentations.Open : The file name is empty."));
                     return a.presentationObject(a.live(a.openFile(file)));
                 },
             .minArgs = 1,
             .maxArgs = 4}};
        return members.invoke(*this, kind, member, args);
    }
    Call c{*this, live(at.id)};
    switch (at.kind) {
    case Kind::Presentation:
        return onPresentation(c, kind, member, args);
    case Kind::Slides:
        return onSlides(c, kind, member, args);
    case Kind::Slide:
        if (at.number < 1 || at.number > c.p.c.slides) disconnected();
        return onSlide(at.number, kind, member, args);
    case Kind::Settings:
        return onSettings(c, kind, member, args);
    case Kind::Window:
    case Kind::View:
        if (!c.p.running || at.number != c.p.run) disconnected();
        return at.kind == Kind::Window ? onWindow(c, kind, member, args) : onView(c, kind, member, args);
    default:
        disconnected();
    }
}

Variant Application::slideObject(const Pres& p, const QList<Variant>& args) {
    const int n = args[0].toInt();
    if (n < 1 || n > p.c.slides) outOfRange(QStringLiteral("Slides.Item"), n, p.c.slides);
    return object(server::ObjectPath::slide(p.id, n));
}

Variant Application::onPresentation(Call& c, CallKind kind, const QString& member,
                                    const QList<Variant>& args) {
    using Args = QList<Variant>;
    static const server::MemberTable<Call> members{
        {.name = QLatin1StringView("Name"), .get = [](Call& c, const Args&) { return Variant(c.p.name); }},
        {.name = QLatin1StringView("FullName"),
         .get = [](Call& c, const Args&) { return Variant(c.p.fullName); }},
        {.name = QLatin1StringView("Path"),
         .get =
             [](Call& c, const Args&) {
                 return Variant(c.p.fullName == c.p.name ? QString()
                                                         : QFileInfo(c.p.fullName).absolutePath());
             }},
        {.name = QLatin1StringView("Slides"),
         .get =
             [](Call& c, const Args& args) {
                 return args.isEmpty() ? c.app.object(server::ObjectPath::slides(c.p.id))
                                       : c.app.slideObject(c.p, args);
             },
         .maxArgs = 1},
        {.name = QLatin1StringView("SlideShowSettings"),
         .get = [](Call& c, const Args&) { return c.app.object(server::ObjectPath::settings(c.p.id)); }},
        {.name = QLatin1StringView("SlideShowWindow"),
         .get =
             [](Call& c, const Args&) {
                 if (!c.p.running) host::noShow();
                 return c.app.object(c.p.windowPath());
             }},
        {.name = QLatin1StringView("Close"), .get = [](Call& c, const Args&) {
             c.app.close(c.p.id);
             return Variant();
         }}};
    return members.invoke(c, kind, member, args);
}

Variant Application::onSlides(Call& c, CallKind kind, const QString& member, const QList<Variant>& args) {
    using Args = QList<Variant>;
    static const server::MemberTable<Call> members{
        {.name = QLatin1StringView("Count"),
         .get = [](Call& c, const Args&) { return Variant(c.p.c.slides); }},
        {.name = QLatin1StringView("Item"),
         .get = [](Call& c, const Args& args) { return c.app.slideObject(c.p, args); },
         .minArgs = 1,
         .maxArgs = 1}};
    return members.invoke(c, kind, member, args);
}

Variant Application::onSlide(int n, CallKind kind, const QString& member, const QList<Variant>& args) {
    using Args = QList<Variant>;
    static const server::MemberTable<int> members{
        {.name = QLatin1StringView("SlideNumber"), .get = [](int& n, const Args&) { return Variant(n); }},
        {.name = QLatin1StringView("SlideIndex"), .get = [](int& n, const Args&) { return Variant(n); }}};
    return members.invoke(n, kind, member, args);
}

Variant Application::onSettings(Call& c, CallKind kind, const QString& member, const QList<Variant>& args) {
    using Args = QList<Variant>;
    static const server::MemberTable<Call> members{
        {.name = QLatin1StringView("ShowType"),
         .get = [](Call& c, const Args&) { return Variant(c.p.c.showType); },
         .put =
             [](Call& c, const Variant& v) {
                 const int t = v.toInt();
                 if (t < 1 || t > 4)
                     fail(
                         QStringLiteral("SlideShowSettings.ShowType : The specified value is out of range."));
                 c.p.c.showType = t;
                 c.app.changed();
             }},
        {.name = QLatin1StringView("Run"), .get = [](Call& c, const Args&) {
             const int id = c.p.id;
             c.app.runShow(id);
             Pres* q = c.app.find(id); // an event sink may have closed it meanwhile
             if (!q || !q->running) return Variant();
             return c.app.object(q->windowPath());
         }}};
    return members.invoke(c, kind, member, args);
}

Variant Application::onWindow(Call& c, CallKind kind, const QString& member, const QList<Variant>& args) {
    using Args = QList<Variant>;
    static const server::MemberTable<Call> members{
        {.name = QLatin1StringView("View"),
         .get = [](Call& c, const Args&) { return c.app.object(server::ObjectPath::view(c.p.id, c.p.run)); }},
        {.name = QLatin1StringView("Presentation"),
         .get = [](Call& c, const Args&) { return c.app.presentationObject(c.p); }}};
    return members.invoke(c, kind, member, args);
}

Variant Application::onView(Call& c, CallKind kind, const QString& member, const QList<Variant>& args) {
    using Args = QList<Variant>;
    static const server::MemberTable<Call> members{
        {.name = QLatin1StringView("Next"),
         .get =
             [](Call& c, const Args&) {
                 c.app.next(c.p.id);
                 return Variant();
             }},
        {.name = QLatin1StringView("Previous"),
         .get =
             [](Call& c, const Args&) {
                 c.app.previous(c.p.id);
                 return Variant();
             }},
        {.name = QLatin1StringView("Exit"),
         .get =
             [](Call& c, const Args&) {
                 c.app.exitShow(c.p.id);
                 return Variant();
             }},
        {.name = QLatin1StringView("Slide"),
         .get =
             [](Call& c, const Args&) {
                 if (c.p.atEnd)
                     fail(QStringLiteral("View.Slide : Invalid request.  No slide is currently in view."));
                 return c.app.object(server::ObjectPath::slide(c.p.id, c.p.slide));
             }},
        {.name = QLatin1StringView("CurrentShowPosition"),
         .get = [](Call& c, const Args&) { return Variant(c.p.atEnd ? c.p.c.slides : c.p.slide); }}};
    return members.invoke(c, kind, member, args);
}

} // namespace lx::slidehost
