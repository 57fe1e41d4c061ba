/*
 * Answers automation calls on a PresentationSurface through one member table per kind of object.
 * answer parses the path, checks that the presentation, slide or show run it names still exists,
 * calling host::disconnected otherwise, and hands the call to that kind's table. Application and
 * Presentations act on the host itself, objects below a presentation get an On holding host and
 * id, and slides get only their number. Members that return objects return references built from
 * ObjectPath, which later calls use as their path.
 */
#include "automation_server/presentation_surface.h"

#include <QFileInfo>

namespace lx::server {

// Empty segments are skipped, so "//Presentations/" reads as "/Presentations"; any shape not
// matched below ends in host::disconnected.
ObjectPath parseObjectPath(const QString& path) {
    const QStringList seg = path.split(u'/', Qt::SkipEmptyParts);
    using Kind = ObjectPath::Kind;
    ObjectPath p;
    if (seg.size() == 1 && seg[0] == QLatin1String("Application")) return p;
    if (seg.size() == 1 && seg[0] == QLatin1String("Presentations")) return p.kind = Kind::Presentations, p;
    bool ok = false;
    if (seg.size() < 2 || seg[0] != QLatin1String("Presentation")) host::disconnected();
    p.id = seg[1].toInt(&ok);
    if (!ok) host::disconnected();
    const qsizetype below = seg.size() - 2;
    const QString part = below > 0 ? seg[2] : QString();
    // A number that does not read is 0, which names no slide and no run.
    if (below == 0) {
        p.kind = Kind::Presentation;
    } else if (below == 1 && part == QLatin1String("Slides")) {
        p.kind = Kind::Slides;
    } else if (below == 2 && part == QLatin1String("Slide")) {
        p.kind = Kind::Slide;
        p.number = seg[3].toInt();
    } else if (below == 1 && part == QLatin1String("SlideShowSettings")) {
        p.kind = Kind::Settings;
    } else if ((below == 2 || (below == 3 && seg[4] == QLatin1String("View"))) &&
               part == QLatin1String("SlideShowWindow")) {
        // A fourth segment "View" after the run number selects the view; without it the path names
        // the window.
        p.kind = below == 2 ? Kind::Window : Kind::View;
        p.number = seg[3].toInt();
    } else {
        host::disconnected();
    }
    return p;
}

int itemIndex(const Variant& arg, int count, const QString& collection,
              const std::function<QString(int)>& nameAt) {
    // Example: with names "Intro" and "Demo", "demo" gives 1, "2" gives 1 as well, and "5" fails
    // as out of range.
    if (const auto* s = std::get_if<QString>(&arg.value())) {
        bool numeric = false;
        s->trimmed().toInt(&numeric);
        if (!numeric) {
            for (int i = 0; i < count; ++i)
                if (nameAt(i).compare(*s, Qt::CaseInsensitive) == 0) return i;
            host::fail(QStringLiteral("%1.Item : Item %2 not found in the %3 collection.")
                           .arg(collection, *s, collection));
        }
    }
    const int i = arg.toInt();
    if (i < 1 || i > count) host::outOfRange(collection + QStringLiteral(".Item"), i, count);
    return i - 1;
}

namespace {

using Args = QList<Variant>;
using Host = PresentationSurface;

// What a call below a presentation is about.
struct On {
    // h is the host and id the presentation the path names.
    Host& h;
    int id;
};

// Presentations.Item accepts a number or a presentation name; names are listed by position through
// idAt, and the position found is mapped back to an id the same way.
Variant item(Host& h, const Args& args) {
    const int i = itemIndex(args[0], h.count(), QStringLiteral("Presentations"),
                            [&h](int i) { return h.name(h.idAt(i)); });
    return h.object(ObjectPath::presentation(h.idAt(i)));
}

// Unlike Presentations.Item there is no name lookup: the argument is read as a number and must lie
// in 1..slideCount.
Variant slideItem(On& o, const Args& args) {
    const int n = args[0].toInt(), count = o.h.slideCount(o.id);
    if (n < 1 || n > count) host::outOfRange(QStringLiteral("Slides.Item"), n, count);
    return o.h.object(ObjectPath::slide(o.id, n));
}

Variant done() {
    // The empty Variant is the answer of members that return nothing.
    return {};
}

const MemberTable<Host> kApplication{
    {.name = QLatin1StringView("Visible"),
     .get = [](Host& h, const Args&) { return Variant(h.isVisible() ? -1 : 0); }, // msoTrue / msoFalse
     .put = [](Host& h, const Variant& v) { h.setVisible(v.toBool()); }},
    {.name = QLatin1StringView("Version"),
     .get = [](Host& h, const Args&) { return Variant(h.versionText()); }},
    {.name = QLatin1StringView("Name"), .get = [](Host& h, const Args&) { return Variant(h.programName()); }},
    {.name = QLatin1StringView("Presentations"),
     .get =
         [](Host& h, const Args& args) {
             // With no argument the collection object comes back; with one, the call acts as Item.
             return args.isEmpty() ? h.object(QStringLiteral("/Presentations")) : item(h, args);
         },
     .maxArgs = 1},
    {.name = QLatin1StringView("ActivePresentation"),
     .get = [](Host& h, const Args&) { return h.object(ObjectPath::presentation(h.activePresentation())); }},
    {.name = QLatin1StringView("Quit"), .get = [](Host& h, const Args&) {
         // When the host cannot quit, Quit answers as an unknown member.
         if (!h.canQuit()) host::unknownName();
         h.quit();
         return done();
     }}};

const MemberTable<Host> kPresentations{
    {.name = QLatin1StringView("Count"), .get = [](Host& h, const Args&) { return Variant(h.count()); }},
    {.name = QLatin1StringView("Item"), .get = item, .minArgs = 1, .maxArgs = 1},
    // Open(FileName, ReadOnly, Untitled, WithWindow): only the file matters here.
    {.name = QLatin1StringView("Open"),
     .get =
         [](Host& h, const Args& args) {
             const QString file = args[0].toString();
             // Only the file name is read; an empty one fails before the host tries to open
             // anything.
             if (file.isEmpty()) host::fail(QStringLiteral("Presentations.Open : The file name is empty."));
             return h.object(ObjectPath::presentation(h.open(file)));
         },
     .minArgs = 1,
     .maxArgs = 4}};

const MemberTable<On> kPresentation{
    {.name = QLatin1StringView("Name"), .get = [](On& o, const Args&) { return Variant(o.h.name(o.id)); }},
    {.name = QLatin1StringView("FullName"),
     .get = [](On& o, const Args&) { return Variant(o.h.fullName(o.id)); }},
    {.name = QLatin1StringView("Path"),
     .get =
         [](On& o, const Args&) {
             const QString full = o.h.fullName(o.id);
             // Path is empty when the full name equals the short name; otherwise it is the folder
             // of the full name, so "/talks/a.odp" gives "/talks".
             return Variant(full == o.h.name(o.id) ? QString() : QFileInfo(full).absolutePath());
         }},
    {.name = QLatin1StringView("Slides"),
     .get =
         [](On& o, const Args& args) {
             return args.isEmpty() ? o.h.object(ObjectPath::slides(o.id)) : slideItem(o, args);
         },
     .maxArgs = 1},
    {.name = QLatin1StringView("SlideShowSettings"),
     .get = [](On& o, const Args&) { return o.h.object(ObjectPath::settings(o.id)); }},
    {.name = QLatin1StringView("SlideShowWindow"),
     .get =
         [](On& o, const Args&) {
             const int run = o.h.showRun(o.id);
             // A run of 0 means no show is running for this presentation.
             if (run == 0) host::noShow();
             return o.h.object(ObjectPath::window(o.id, run));
         }},
    {.name = QLatin1StringView("Close"), .get = [](On& o, const Args&) { return o.h.close(o.id), done(); }}};

const MemberTable<On> kSlides{
    {.name = QLatin1StringView("Count"),
     .get = [](On& o, const Args&) { return Variant(o.h.slideCount(o.id)); }},
    {.name = QLatin1StringView("Item"), .get = slideItem, .minArgs = 1, .maxArgs = 1}};

const MemberTable<int> kSlide{
    {.name = QLatin1StringView("SlideNumber"), .get = [](int& n, const Args&) { return Variant(n); }},
    {.name = QLatin1StringView("SlideIndex"), .get = [](int& n, const Args&) { return Variant(n); }}};

const MemberTable<On> kSettings{{.name = QLatin1StringView("ShowType"),
                                 .get = [](On& o, const Args&) { return Variant(o.h.showType(o.id)); },
                                 .put = [](On& o, const Variant& v) { o.h.setShowType(o.id, v.toInt()); }},
                                {.name = QLatin1StringView("Run"), .get = [](On& o, const Args&) {
                                     o.h.runShow(o.id);
                                     // An event sink may have closed it meanwhile, or the show ended at once.
                                     const int run = o.h.exists(o.id) ? o.h.showRun(o.id) : 0;
                                     // A window reference comes back only while a run remains;
                                     // otherwise the answer is empty.
                                     return run ? o.h.object(ObjectPath::window(o.id, run)) : done();
                                 }}};

const MemberTable<On> kWindow{
    {.name = QLatin1StringView("View"),
     .get = [](On& o, const Args&) { return o.h.object(ObjectPath::view(o.id, o.h.showRun(o.id))); }},
    {.name = QLatin1StringView("Presentation"),
     .get = [](On& o, const Args&) { return o.h.object(ObjectPath::presentation(o.id)); }}};

const MemberTable<On> kView{
    {.name = QLatin1StringView("Next"), .get = [](On& o, const Args&) { return o.h.next(o.id), done(); }},
    {.name = QLatin1StringView("Previous"),
     .get = [](On& o, const Args&) { return o.h.previous(o.id), done(); }},
    {.name = QLatin1StringView("Exit"), .get = [](On& o, const Args&) { return o.h.exitShow(o.id), done(); }},
    {.name = QLatin1StringView("Slide"),
     .get =
         [](On& o, const Args&) {
             const int n = o.h.showSlide(o.id);
             // Numbers below 1 mean no slide is in view, which fails rather than returning an
             // invalid slide reference.
             if (n < 1)
                 host::fail(QStringLiteral("View.Slide : Invalid request.  No slide is currently in view."));
             return o.h.object(ObjectPath::slide(o.id, n));
         }},
    {.name = QLatin1StringView("CurrentShowPosition"),
     .get = [](On& o, const Args&) { return Variant(o.h.showPosition(o.id)); }}};

} // namespace

Variant answer(PresentationSurface& host, const QString& path, CallKind kind, const QString& member,
               const QList<Variant>& args) {
    using Kind = ObjectPath::Kind;
    const ObjectPath at = parseObjectPath(path);
    if (at.kind == Kind::Application) return kApplication.invoke(host, kind, member, args);
    if (at.kind == Kind::Presentations) return kPresentations.invoke(host, kind, member, args);
    // Every object below a presentation fails as disconnected once its presentation is gone.
    if (!host.exists(at.id)) host::disconnected();
    On on{host, at.id};
    switch (at.kind) {
    case Kind::Presentation:
        return kPresentation.invoke(on, kind, member, args);
    case Kind::Slides:
        return kSlides.invoke(on, kind, member, args);
    case Kind::Slide: {
        int n = at.number;
        // A slide reference stays valid only while its number is within the current count: slide
        // 10 fails once the count is 8.
        if (n < 1 || n > host.slideCount(at.id)) host::disconnected();
        return kSlide.invoke(n, kind, member, args);
    }
    case Kind::Settings:
        return kSettings.invoke(on, kind, member, args);
    case Kind::Window:
    case Kind::View: {
        const int run = host.showRun(at.id);
        // A window or view reference is tied to the run it was made for; once the show ends (run
        // 0) or a run with another number starts, the old reference fails.
        if (run == 0 || run != at.number) host::disconnected();
        return (at.kind == Kind::Window ? kWindow : kView).invoke(on, kind, member, args);
    }
    default:
        host::disconnected();
    }
}

} // namespace lx::server
