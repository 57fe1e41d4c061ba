#pragma once
// Fakes of the platform services for window tests: they record what the program asked and
// answer what the test preset. Subsystems extend them as they need.
#include "platform/platform.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>

namespace lx::fake {

class FakeDebugLog : public DebugLog {
public:
    void write(const QString& text) override { lines << text; }
    QStringList lines;
};

class FakeShell : public Shell {
public:
    bool open(const QString& target) override {
        opened << target;
        return installed;
    }
    QStringList opened;
    bool installed = true; // false: as on a machine without an opener
};

class FakeSound : public Sound {
public:
    void play(const QString& name) override { played << name; }
    QStringList played;
};

class FakePaths : public Paths {
public:
    QString documentsFolder() override { return documents; }
    QDateTime now() override { return clock.isValid() ? clock : QDateTime::currentDateTime(); }
    QString documents;
    QDateTime clock; // invalid: the real time
};

class FakeDialogs : public Dialogs {
public:
    struct Shown {
        QString kind, title, text;
    };
    void error(const QString& title, const QString& text) override { record("error", title, text); }
    void message(const QString& text) override { record("message", {}, text); }
    bool confirm(const QString& title, const QString& text) override {
        record("confirm", title, text);
        return confirmAnswer;
    }
    std::optional<QString> chooseFolder() override {
        record("folder", {}, {});
        return folderAnswer;
    }
    std::vector<Shown> shown;
    bool confirmAnswer = true;
    std::optional<QString> folderAnswer;
    // Runs while a box is "open", to let tests act as if events were dispatched meanwhile.
    std::function<void()> whileOpen;

private:
    void record(const char* kind, const QString& title, const QString& text) {
        shown.push_back({QString::fromLatin1(kind), title, text});
        if (whileOpen) whileOpen();
    }
};

class FakeTray : public Tray {
public:
    bool available() override { return isAvailable; }
    void show(const QIcon&, const QString& tip) override {
        toolTip = tip;
        shownNow = true;
        ++shows;
    }
    void hide() override { shownNow = false; }
    bool visible() override { return shownNow; }
    bool isAvailable = true;
    bool shownNow = false;
    int shows = 0;
    QString toolTip;
};

class FakeHotkeyService : public HotkeyService {
public:
    HotkeyRegistration registerHotKey(int id, unsigned modifiers, std::uint16_t vk) override {
        using Outcome = HotkeyRegistration::Outcome;
        calls.push_back({"register", id, modifiers, vk});
        if (noServer) return {Outcome::NoXServer};
        if (noKey.count(vk)) return {Outcome::NoSuchKey};
        for (const auto& [holder, combo] : registered)
            if (holder != id && combo == std::make_pair(modifiers, vk))
                return {Outcome::HeldByOwnHotkey, holder};
        if (refuse.count({modifiers, vk})) return {Outcome::TakenByOtherProgram};
        registered[id] = {modifiers, vk};
        return {};
    }
    void unregisterHotKey(int id) override {
        calls.push_back({"unregister", id, 0, 0});
        registered.erase(id);
    }
    void press(int id) { pressed(id); }
    struct Call {
        std::string what;
        int id;
        unsigned modifiers;
        std::uint16_t vk;
    };
    std::vector<Call> calls;
    std::map<int, std::pair<unsigned, std::uint16_t>> registered;
    std::set<std::pair<unsigned, std::uint16_t>> refuse; // held by another program
    std::set<std::uint16_t> noKey;                       // keys this keyboard lacks
    bool noServer = false;                               // no X server at all
};

class FakeWindowSystem : public WindowSystem {
public:
    struct Win {
        WindowId id;
        QString cls, title;
        OuterRect rect;
        QImage picture;
    };
    // Top of the stacking order first.
    std::vector<Win> wins;
    std::vector<std::pair<WindowId, OuterRect>> moves;

    std::vector<std::pair<WindowId, QString>> classedWindows() override {
        std::vector<std::pair<WindowId, QString>> out;
        for (const auto& w : wins)
            out.emplace_back(w.id, w.cls);
        return out;
    }
    OuterRect outerRect(WindowId id) override { return find(id) ? find(id)->rect : OuterRect{}; }
    void moveWindow(WindowId id, int l, int t, int w, int h) override {
        const OuterRect r{l, t, l + w, t + h};
        moves.emplace_back(id, r);
        if (Win* win = find(id)) win->rect = r;
    }
    QString windowText(WindowId id, int maxChars) override {
        return find(id) ? find(id)->title.left(maxChars) : QString();
    }
    QImage grabWindow(WindowId id) override { return find(id) ? find(id)->picture : QImage(); }
    Win* find(WindowId id) {
        for (auto& w : wins)
            if (w.id == id) return &w;
        return nullptr;
    }
};

class FakeScreen : public Screen {
public:
    std::vector<QRect> mons{QRect(0, 0, 1920, 1080)};
    int bitsPerPixel = 24;
    QImage desktop; // pixels of the virtual screen; filled grey when null
    bool fail = false;
    int captures = 0;
    QRect lastArea; // of the last capture

    std::vector<QRect> monitors() override { return mons; }
    QRect virtualScreen() override {
        QRect r;
        for (const auto& m : mons)
            r = r.united(m);
        return r;
    }
    int depth() override { return bitsPerPixel; }
    QImage capture(const QRect& area) override {
        ++captures;
        lastArea = area;
        if (fail) throw std::runtime_error("capture failed");
        if (desktop.isNull()) {
            QImage img(area.size(), QImage::Format_RGB32);
            img.fill(Qt::gray);
            return img;
        }
        return desktop.copy(area.translated(-virtualScreen().topLeft()));
    }
};

// Automation over an in-process host; `factory` makes a new instance on createObject.
class FakeAutomation : public Automation {
public:
    std::function<std::shared_ptr<AutomationHost>()> factory;
    std::shared_ptr<AutomationHost> running; // the instance getActiveObject finds
    bool canStart = true;
    int starts = 0;

    Dispatch getActiveObject(const QString& progId) override;
    Dispatch createObject(const QString& progId) override;
    // Subscribes through the host's own EventSource.
    std::unique_ptr<EventSubscription> subscribe(const Dispatch& app, AutomationEvents& sink) override;
};

// Every service faked; drivers and benchmarks put a few real ones in place.
struct FakeServices {
    // Whatever the program writes lands in here, never in the real Documents folder or at the root.
    QTemporaryDir home;
    FakeServices() { paths.documents = home.path() + QStringLiteral("/Documents"); }

    FakeAutomation automation;
    FakeWindowSystem windows;
    FakeHotkeyService hotkeys;
    FakeScreen screen;
    FakeShell shell;
    FakeSound sound;
    FakeDebugLog log;
    FakePaths paths;
    FakeDialogs dialogs;
    FakeTray tray;

    struct Real {
        Automation* automation = nullptr;
        WindowSystem* windows = nullptr;
        Screen* screen = nullptr;
    };
    // The platform of these fakes, with the given real services in their places.
    Platform with() { return with(Real{}); }
    Platform with(const Real& real) {
        return Platform{real.automation ? *real.automation : automation,
                        real.windows ? *real.windows : windows,
                        hotkeys,
                        real.screen ? *real.screen : screen,
                        shell,
                        sound,
                        log,
                        paths,
                        dialogs,
                        tray};
    }
};

} // namespace lx::fake
