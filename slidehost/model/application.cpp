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
    QString path() const { return QStringLiteral("/Presentation/%1").arg(id); }
    QString windowPath() const { return path() + QStringLiteral("/SlideShowWindow/%1").arg(run); }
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
    if (args.size() != 1) badParamCount();
    if (const auto* s = std::get_if<QString>(&args[0].value())) {
        bool numeric = false;
        s->trimmed().toInt(&numeric);
        if (!numeric) { // by name, as PowerPoint's collections also allow
            for (const auto& p : pres_)
                if (p->name.compare(*s, Qt::CaseInsensitive) == 0) return presentationObject(*p);
            fail(QStringLiteral("%1.Item : Item %2 not found in the %3 collection.")
                     .arg(collection, *s, collection));
        }
    }
    const int i = args[0].toInt();
    if (i < 1 || i > int(pres_.size()))
        outOfRange(collection + QStringLiteral(".Item"), i, int(pres_.size()));
    return presentationObject(*pres_[size_t(i - 1)]);
}

Variant Application::invoke(const QString& path, CallKind kind, const QString& member,
                            const QList<Variant>& args) {
    if (quit_) host::unavailable();
    if (delayMs_ > 0) QThread::msleep(ulong(delayMs_));
    if (busy_) fail(QStringLiteral("The message filter indicated that the application is busy."));
    // Late-bound callers use get and call alike for properties and methods; only put differs.
    const QString m = member.toLower();
    const QStringList seg = path.split(u'/', Qt::SkipEmptyParts);
    if (seg.size() == 1 && seg[0] == QLatin1String("Application")) return onApplication(kind, m, args);
    if (seg.size() == 1 && seg[0] == QLatin1String("Presentations")) return onPresentations(kind, m, args);
    if (seg.size() >= 2 && seg[0] == QLatin1String("Presentation")) {
        bool ok = false;
        const int id = seg[1].toInt(&ok);
        if (ok) return onPresentation(live(id), seg.mid(2), kind, m, args);
    }
    disconnected();
}

Variant Application::onApplication(CallKind kind, const QString& m, const QList<Variant>& args) {
    if (m == QLatin1String("visible")) {
        if (kind == CallKind::Put) {
            if (args.size() != 1) badParamCount();
            setVisible(args[0].toBool());
            return {};
        }
        noArgs(args);
        return Variant(visible_ ? -1 : 0); // msoTrue / msoFalse
    }
    if (kind == CallKind::Put) unknownName();
    if (m == QLatin1String("version")) {
        noArgs(args);
        return version_;
    }
    if (m == QLatin1String("name")) {
        noArgs(args);
        return QStringLiteral("slidehost");
    }
    if (m == QLatin1String("presentations")) {
        if (args.isEmpty()) return object(QStringLiteral("/Presentations"));
        return item(args, QStringLiteral("Presentations"));
    }
    if (m == QLatin1String("activepresentation")) {
        noArgs(args);
        if (active_.empty()) host::noActivePresentation();
        return presentationObject(live(active_.back()));
    }
    if (m == QLatin1String("quit")) {
        noArgs(args);
        quit();
        return {};
    }
    unknownName();
}

Variant Application::onPresentations(CallKind kind, const QString& m, const QList<Variant>& args) {
    if (kind == CallKind::Put) unknownName();
    if (m == QLatin1String("count")) {
        noArgs(args);
        return int(pres_.size());
    }
    if (m == QLatin1String("item")) return item(args, QStringLiteral("Presentations"));
    if (m == QLatin1String("open")) {
        // Open(FileName, ReadOnly, Untitled, WithWindow): only the file matters here.
        if (args.isEmpty() || args.size() > 4) badParamCount();
        const QString file = args[0].toString();
        if (file.isEmpty()) fail(QStringLiteral("Presentations.Open : The file name is empty."));
        return presentationObject(live(openFile(file)));
    }
    unknownName();
}

Variant Application::onPresentation(Pres& p, const QStringList& rest, CallKind kind, const QString& m,
                                    const QList<Variant>& args) {
    const int id = p.id;
    auto slideObject = [&](const QList<Variant>& a, const QString& where) {
        if (a.size() != 1) badParamCount();
        const int n = a[0].toInt();
        if (n < 1 || n > p.c.slides) outOfRange(where, n, p.c.slides);
        return object(p.path() + QStringLiteral("/Slide/%1").arg(n));
    };

    if (rest.isEmpty()) {
        if (kind == CallKind::Put) unknownName();
        if (m == QLatin1String("name")) return noArgs(args), Variant(p.name);
        if (m == QLatin1String("fullname")) return noArgs(args), Variant(p.fullName);
        if (m == QLatin1String("path")) {
            noArgs(args);
            const QFileInfo fi(p.fullName);
            return p.fullName == p.name ? QString() : fi.absolutePath();
        }
        if (m == QLatin1String("slides")) {
            if (args.isEmpty()) return object(p.path() + QStringLiteral("/Slides"));
            return slideObject(args, QStringLiteral("Slides.Item"));
        }
        if (m == QLatin1String("slideshowsettings"))
            return noArgs(args), object(p.path() + QStringLiteral("/SlideShowSettings"));
        if (m == QLatin1String("slideshowwindow")) {
            noArgs(args);
            if (!p.running) host::noShow();
            return object(p.windowPath());
        }
        if (m == QLatin1String("close")) {
            noArgs(args);
            close(id);
            return {};
        }
        unknownName();
    }

    const QString& part = rest[0];
    if (part == QLatin1String("Slides") && rest.size() == 1) {
        if (kind == CallKind::Put) unknownName();
        if (m == QLatin1String("count")) return noArgs(args), Variant(p.c.slides);
        if (m == QLatin1String("item")) return slideObject(args, QStringLiteral("Slides.Item"));
        unknownName();
    }
    if (part == QLatin1String("Slide") && rest.size() == 2) {
        const int n = rest[1].toInt();
        if (n < 1 || n > p.c.slides) disconnected();
        if (kind == CallKind::Put) unknownName();
        if (m == QLatin1String("slidenumber") || m == QLatin1String("slideindex"))
            return noArgs(args), Variant(n);
        unknownName();
    }
    if (part == QLatin1String("SlideShowSettings") && rest.size() == 1) {
        if (m == QLatin1String("showtype")) {
            if (kind == CallKind::Put) {
                if (args.size() != 1) badParamCount();
                const int t = args[0].toInt();
                if (t < 1 || t > 4)
                    fail(QStringLiteral("SlideShowSettings.ShowType : The specified value is out of range."));
                p.c.showType = t;
                changed();
                return {};
            }
            return noArgs(args), Variant(p.c.showType);
        }
        if (kind == CallKind::Put) unknownName();
        if (m == QLatin1String("run")) {
            noArgs(args);
            runShow(id);
            Pres* q = find(id); // an event sink may have closed it meanwhile
            if (!q || !q->running) return {};
            return object(q->windowPath());
        }
        unknownName();
    }
    if (part == QLatin1String("SlideShowWindow") && (rest.size() == 2 || rest.size() == 3)) {
        if (!p.running || rest[1].toInt() != p.run) disconnected();
        if (kind == CallKind::Put) unknownName();
        if (rest.size() == 2) {
            if (m == QLatin1String("view"))
                return noArgs(args), object(p.windowPath() + QStringLiteral("/View"));
            if (m == QLatin1String("presentation")) return noArgs(args), presentationObject(p);
            unknownName();
        }
        if (rest[2] != QLatin1String("View")) disconnected();
        if (m == QLatin1String("next")) return noArgs(args), next(id), Variant();
        if (m == QLatin1String("previous")) return noArgs(args), previous(id), Variant();
        if (m == QLatin1String("exit")) return noArgs(args), exitShow(id), Variant();
        if (m == QLatin1String("slide")) {
            noArgs(args);
            if (p.atEnd)
                fail(QStringLiteral("View.Slide : Invalid request.  No slide is currently in view."));
            return object(p.path() + QStringLiteral("/Slide/%1").arg(p.slide));
        }
        if (m == QLatin1String("currentshowposition")) {
            noArgs(args);
            return Variant(p.atEnd ? p.c.slides : p.slide);
        }
        unknownName();
    }
    disconnected();
}

} // namespace lx::slidehost
