#pragma once
// The automation surface every presentation host serves, answered once for all of them: the object
// path names the object, a table of its members says what to do and the host (a PresentationSurface)
// does it. Both hosts (slidehost's model, the Impress bridge) so serve the same paths and members and
// answer with the same failures:
//   "/Application", "/Presentations", "/Presentation/<id>" and below it "/Slides", "/Slide/<n>",
//   "/SlideShowSettings", "/SlideShowWindow/<run>" and "/SlideShowWindow/<run>/View".
// Members are found ignoring case, as late-bound callers spell them freely; get and call are the
// same for properties and methods alike, only put differs.
#include "platform/automation.h"
#include "platform/host_failures.h"

#include <QLatin1StringView>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace lx::server {

// The object an object path names.
struct ObjectPath {
    enum class Kind { Application, Presentations, Presentation, Slides, Slide, Settings, Window, View };
    Kind kind = Kind::Application;
    int id = 0;     // the presentation's id, below "/Presentation/<id>"
    int number = 0; // the slide's number ("/Slide/<n>") or the show's run ("/SlideShowWindow/<run>")

    static QString presentation(int id) { return QStringLiteral("/Presentation/%1").arg(id); }
    static QString slides(int id) { return presentation(id) + QStringLiteral("/Slides"); }
    static QString slide(int id, int n) { return presentation(id) + QStringLiteral("/Slide/%1").arg(n); }
    static QString settings(int id) { return presentation(id) + QStringLiteral("/SlideShowSettings"); }
    static QString window(int id, int run) {
        return presentation(id) + QStringLiteral("/SlideShowWindow/%1").arg(run);
    }
    static QString view(int id, int run) { return window(id, run) + QStringLiteral("/View"); }
};

// The object `path` names. A path that names none fails as a reference to an object that is gone.
ObjectPath parseObjectPath(const QString& path);

// The index (from 0) of the item an Item argument names among `count`: a number from 1, or a text that
// is not one, matched against `nameAt(i)` ignoring case, as PowerPoint's collections allow. Fails as
// they do.
int itemIndex(const Variant& arg, int count, const QString& collection,
              const std::function<QString(int)>& nameAt);

// The members of one kind of object, each answered by a function of `Target` (what the call is
// about: the host and, below a presentation, that presentation).
template <class Target> class MemberTable {
public:
    using Get = std::function<Variant(Target&, const QList<Variant>& args)>;
    using Put = std::function<void(Target&, const Variant& value)>;
    struct Member {
        QLatin1StringView name;
        Get get;           // get and call, with minArgs…maxArgs arguments
        Put put = nullptr; // none: the member cannot be set ("Unknown name.")
        int minArgs = 0;
        int maxArgs = 0;
    };

    MemberTable(std::initializer_list<Member> members) : members_(members) {}

    Variant invoke(Target& target, CallKind kind, const QString& member, const QList<Variant>& args) const {
        const Member* m = find(member);
        if (!m) host::unknownName();
        if (kind == CallKind::Put) {
            if (!m->put) host::unknownName();
            if (args.size() != 1) host::badParamCount();
            m->put(target, args.constFirst());
            return {};
        }
        if (args.size() < m->minArgs || args.size() > m->maxArgs) host::badParamCount();
        return m->get(target, args);
    }

private:
    const Member* find(const QString& name) const {
        for (const Member& m : members_)
            if (QString::compare(name, m.name, Qt::CaseInsensitive) == 0) return &m;
        return nullptr;
    }
    std::vector<Member> members_;
};

// What a host does for the surface. Presentations are named by ids that are never reused; every
// function about one fails as an object that is gone when its id names none.
class PresentationSurface {
public:
    virtual ~PresentationSurface() = default;

    // A reference to the object at `path` on this host.
    virtual Variant object(const QString& path) = 0;

    // The application.
    virtual QString programName() = 0;
    virtual QString versionText() = 0;
    virtual bool isVisible() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual int activePresentation() = 0; // its id; fails as PowerPoint does when none is active
    virtual bool canQuit() = 0;           // a program the companion may end (Quit)
    virtual void quit() = 0;
    // The open presentations, in the program's order.
    virtual int count() = 0;
    virtual int idAt(int index) = 0; // from 0
    virtual int open(const QString& file) = 0;

    // One presentation.
    virtual bool exists(int id) = 0;
    virtual QString name(int id) = 0;
    virtual QString fullName(int id) = 0; // the name alone for a presentation without a file
    virtual int slideCount(int id) = 0;
    virtual int showType(int id) = 0;
    virtual void setShowType(int id, int type) = 0;
    virtual void close(int id) = 0;
    // Its show: the run's number while one runs (each run has its own), else 0.
    virtual int showRun(int id) = 0;
    virtual void runShow(int id) = 0;
    virtual void next(int id) = 0;
    virtual void previous(int id) = 0;
    virtual void exitShow(int id) = 0;
    // The slide in view, from 1; 0 when none is (the end screen).
    virtual int showSlide(int id) = 0;
    // The show's position, from 1.
    virtual int showPosition(int id) = 0;
};

// Answers one call on `host`: finds the object and its member, checks the arguments and fails as
// every host does.
Variant answer(PresentationSurface& host, const QString& path, CallKind kind, const QString& member,
               const QList<Variant>& args);

} // namespace lx::server
