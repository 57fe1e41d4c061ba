#pragma once
// The presentation program's object model: the Application and everything reachable from it,
// answered by member name on object paths. It is used in-process by window tests and served over
// the bus by the slidehost program. Single-threaded: call it from one thread.
//
// Object paths and members are the shared ones (automation_server/presentation_surface.h).
// A presentation id is never reused, so references to a closed presentation stay dead, and each
// run of a show gets its own window path, so a window reference dies with its show.
//
// Slide show stepping, as PowerPoint does it:
// - Run starts the show at slide 1 and raises SlideShowNextSlide; a show that already runs keeps its
//   place and comes to the front; from the end screen it starts again at slide 1.
// - Next raises SlideShowNextClick, then either SlideShowNextBuild (the slide has a build left:
//   one per click effect) or moves on and raises SlideShowNextSlide.
// - Next on the last slide with no build left shows the black end screen (no slide is in view there:
//   View.Slide fails); Next on the end screen ends the show.
// - Previous undoes a build, else moves back a slide (raising SlideShowNextSlide); on slide 1 with no
//   build done it stays.
#include "automation_server/presentation_surface.h"
#include "platform/automation.h"
#include "platform/event_sinks.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace lx::slidehost {

// What a presentation holds, as read from a file or made for a test.
struct PresentationContent {
    int slides = 1;
    int showType = 1;        // 1 speaker, 3 kiosk (full screen), 4 window
    std::vector<int> builds; // click builds per slide, index 0 = slide 1; missing entries are 0
};

// The state of one open presentation, for drawing its windows.
struct PresentationView {
    int id = 0;
    QString name, fullName;
    int slides = 0;
    int showType = 1;
    bool showRunning = false;
    int showRun = 0;    // the running show's window number
    int runType = 1;    // show type the running show was started with
    bool atEnd = false; // the black end screen
    int slide = 0;      // slide in view, from 1
    int buildsDone = 0; // builds shown on that slide
    int buildsOnSlide = 0;
};

class Application : public AutomationHost,
                    public EventSource,
                    public server::PresentationSurface,
                    public std::enable_shared_from_this<Application> {
public:
    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // AutomationHost
    Variant invoke(const QString& path, CallKind kind, const QString& member,
                   const QList<Variant>& args) override;
    QString instanceId() const override { return id_; }
    // EventSource
    std::unique_ptr<EventSubscription> subscribe(AutomationEvents& sink) override;

    // Test controls.
    void setVersion(const QString& v) { version_ = v; }
    // Every call fails as a busy PowerPoint answers.
    void setBusy(bool b) { busy_ = b; }
    // Every call waits this long before it is answered.
    void setDelayMs(int ms) { delayMs_ = ms; }
    // The instance is gone: every later call fails. Runs onQuit.
    void quit() override;
    bool hasQuit() const { return quit_; }
    // Opens a presentation without a file; returns its id. An empty name makes "PresentationN.pptx".
    int addPresentation(const QString& name, int slides, int showType = 1, int buildsPerSlide = 0);
    int addPresentation(const QString& name, const PresentationContent& content,
                        const QString& fullName = {});

    // Opens a file as the Open member does; throws AutomationError with a readable text.
    int openFile(const QString& path);
    // The same for a name given by its bytes, as file names are on Linux.
    int openFile(const QByteArray& path);

    // Operations the program's windows and keys use; each is what the same member does.
    void activate(int id);
    void runShow(int id) override;
    void next(int id) override;
    void previous(int id) override;
    void exitShow(int id) override;
    void close(int id) override;
    void setVisible(bool v) override;

    // State for drawing.
    bool visible() const { return visible_; }
    std::vector<PresentationView> presentations() const;
    int activeId() const { return active_.empty() ? 0 : active_.back(); }
    const QString& version() const { return version_; }

    // Called after every change of state that windows show.
    std::function<void()> onChanged;
    // Called once by quit().
    std::function<void()> onQuit;

    // Paths of objects, for hosts that map them.
    static QString applicationPath() { return QStringLiteral("/Application"); }

private:
    struct Pres;
    Pres* find(int id);
    Pres& live(int id);

    // PresentationSurface: what the shared member tables ask of the model.
    Variant object(const QString& path) override;
    QString programName() override { return QStringLiteral("slidehost"); }
    QString versionText() override { return version_; }
    bool isVisible() override { return visible_; }
    int activePresentation() override;
    bool canQuit() override { return true; }
    int count() override { return int(pres_.size()); }
    int idAt(int index) override;
    int open(const QString& file) override { return openFile(file); }
    bool exists(int id) override { return find(id) != nullptr; }
    QString name(int id) override;
    QString fullName(int id) override;
    int slideCount(int id) override;
    int showType(int id) override;
    void setShowType(int id, int type) override;
    int showRun(int id) override;
    int showSlide(int id) override;
    int showPosition(int id) override;
    void changed();
    void raiseSlide();
    void raiseBuild();
    void raiseClick();

    QString id_;
    QString version_ = QStringLiteral("16.0");
    bool visible_ = false;
    bool busy_ = false;
    bool quit_ = false;
    int delayMs_ = 0;
    int nextId_ = 1;
    int nextRun_ = 1;
    int untitled_ = 1;
    std::vector<std::unique_ptr<Pres>> pres_; // collection order
    std::vector<int> active_;                 // activation order, most recent last
    EventSinks sinks_;
};

} // namespace lx::slidehost
