#pragma once
// A main window bound to the in-process presentation model, with the list filled the way the
// watcher fills it, and a transport that lets a test see and disturb single calls.
#include "fixture.h"

#include "platform/interval_timer.h"
#include "slidehost/model/inprocess.h"
#include "slots/slots.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace lx::test {

// Forwards every call to the model; `before` runs first and may throw to make that call fail.
class SpyHost : public AutomationHost, public std::enable_shared_from_this<SpyHost> {
public:
    explicit SpyHost(std::shared_ptr<AutomationHost> inner) : inner_(std::move(inner)) {}
    Variant invoke(const QString& path, CallKind kind, const QString& member,
                   const QList<Variant>& args) override {
        calls << member;
        if (before) before(path, kind, member, args);
        if (answer) {
            if (auto v = answer(path, member)) return *v;
        }
        const Variant v = inner_->invoke(path, kind, member, args);
        // Objects handed out stay behind this transport.
        if (v.isObject()) return Dispatch(shared_from_this(), v.toObject().path());
        return v;
    }
    QString instanceId() const override { return inner_->instanceId(); }

    std::function<void(const QString&, CallKind, const QString&, const QList<Variant>&)> before;
    // A preset answer instead of the model's.
    std::function<std::optional<Variant>(const QString& path, const QString& member)> answer;
    QStringList calls;

private:
    std::shared_ptr<AutomationHost> inner_;
};

struct SlotsWindow {
    FakePlatform fp;
    std::shared_ptr<slidehost::Application> host = slidehost::useInProcessHost(fp.automation);
    std::shared_ptr<SpyHost> spy = std::make_shared<SpyHost>(host);
    std::unique_ptr<Form1> form = makeForm(fp);
    Slots& s = *form->slots;

    SlotsWindow() {
        // Ticks and list rebuilds happen when the test says.
        for (const char* t : {"primandsectimer", "CheckPowerPointTimer"})
            if (auto* timer = form->findChild<IntervalTimer*>(QLatin1String(t))) timer->setEnabled(false);
        form->PowerPointApp = Dispatch(spy, slidehost::Application::applicationPath());
        list()->show();
        fp.log.lines.clear();
    }

    QListWidget* list() const { return form->control<QListWidget>("PPTListbox"); }
    // The list as the watcher rebuilds it: the open presentations' names in the program's order.
    void rebuildList() {
        list()->clear();
        for (const auto& p : host->presentations())
            list()->addItem(p.name);
    }
    int open(const QString& name, int slides = 5, int showType = 1) {
        const int id = host->addPresentation(name, slides, showType);
        rebuildList();
        return id;
    }
    void select(int row) { list()->setCurrentRow(row); }
    void makePrimary(int row) {
        select(row);
        s.Makeprimary1Click();
    }
    void makeSecondary(int row) {
        select(row);
        s.Makescondary1Click();
    }
    void tick() { s.primandsectimerTimer(); }

    QString text(const char* name) const { return form->control<QLabel>(name)->text(); }
    QString caption(const char* name) const { return form->control<QPushButton>(name)->text(); }
    bool shown(const char* name) const { return !form->control(name)->isHidden(); }
    IntervalTimer* timer(const char* name) const {
        return form->findChild<IntervalTimer*>(QLatin1String(name));
    }
    const slidehost::PresentationView* view(int id) const {
        views = host->presentations();
        for (const auto& v : views)
            if (v.id == id) return &v;
        return nullptr;
    }
    mutable std::vector<slidehost::PresentationView> views;
};

// The controls of one slot by suffix, for tests that run the same case on both slots.
struct SlotNames {
    const char *suffix, *name, *panel, *total, *showType, *current, *picture, *thumbnail, *monitors,
        *monitorLabel, *toggle, *timer, *next, *previous, *deactivate;
    bool primary;
};
inline const SlotNames Primary{"001",
                               "Labelname001",
                               "Controls001",
                               "LabelSlideTotalNum001",
                               "LabelShowType001",
                               "LabelCurrentslide001",
                               "SlideShowImage001",
                               "PowerPointShot001",
                               "MonitorListBox001",
                               "ChooseMonitorLabel001",
                               "SlideToggle001",
                               "ScreenShotTimer001",
                               "SRColorButton2",
                               "SRColorButton7",
                               "SRColorButton11",
                               true};
inline const SlotNames Secondary{"002",
                                 "Labelname002",
                                 "Controls002",
                                 "LabelSlideTotalNum002",
                                 "LabelShowType002",
                                 "LabelCurrentslide002",
                                 "SlideShowImage002",
                                 "PowerPointShot002",
                                 "MonitorListBox002",
                                 "ChooseMonitorLabel002",
                                 "SlideToggle002",
                                 "ScreenShotTimer002",
                                 "SRColorButton10",
                                 "SRColorButton9",
                                 "SRColorButton8",
                                 false};

} // namespace lx::test
