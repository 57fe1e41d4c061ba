/*
 * Sets up the main window's shell: the constructor applies the dark palette, builds the title
 * strip, popup menu and info panel, then gives pictures to controls the frame already made.
 * finishWindow runs once every region exists, binding background-panel presses, the focus order
 * and accessible names. A single event filter sends presses and left clicks to member handlers
 * through the onPress_ and onClick_ maps. Every handler runs inside Form1::guarded, so a failure
 * becomes an error box. Closing checks the three unsaved markers, asks before exiting, unregisters
 * hotkey ids 1 to 7, removes the event component and then calls requestQuit.
 */
#include "app/app_shell.h"

#include "app/artwork.h"
#include "app/dark_scheme.h"
#include "app/form1.h"
#include "powerpoint/powerpoint_link.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <vector>

namespace lx {

// requestQuit defaults to ending the event loop with code 0. The palette is set on the window
// before any region is built, so every control made below inherits the dark roles unless it sets
// its own.
AppShell::AppShell(Form1& form) : QObject(&form), requestQuit([] { QCoreApplication::exit(0); }), f(form) {
    applyDarkScheme(f);
    buildTitleStrip();
    buildPopupMenu();
    buildInfoPanel();
    // Pictures of controls the frame makes for other regions.
    for (auto [name, picture] : {std::pair{"DaClick", art::DaClick},
                                 {"Builder", art::Builder},
                                 {"Image1", art::Unsaved},
                                 {"Image2", art::Unsaved},
                                 {"Image4", art::Unsaved}})
        f.control<QLabel>(name)->setPixmap(art::picture(picture));
}

// The tray's double-click and context-menu callbacks are emptied so they no longer run once the
// shell is gone.
AppShell::~AppShell() {
    f.platform.tray.onDoubleClick = {};
    f.platform.tray.onContextMenu = {};
}

// Must come after every region is built: both the binding and the naming look controls up by name
// and skip any that do not exist yet.
void AppShell::finishWindow() {
    bindBackgroundClicks();
    setFocusOrder();
    nameUnnamedControls();
}

bool AppShell::FormCloseQuery() {
    // A marker that is visible relative to the form means a pending change. Declining returns
    // false before anything is unregistered, so the window stays fully working.
    bool unsaved = false;
    for (const char* marker : {"Image1", "Image2", "Image4"})
        unsaved = unsaved || f.control(marker)->isVisibleTo(&f);
    if (unsaved && !f.platform.dialogs.confirm(QLatin1String(Form1::ApplicationTitle),
                                               QStringLiteral("You have unsaved config changes.  Exit now?")))
        return false;
    // Ids 1 to 7 match the seven stored hotkey values at index 0 to 6.
    for (int id = 1; id <= 7; ++id)
        f.platform.hotkeys.unregisterHotKey(id);
    f.link->destroyEventComponent();
    requestQuit();
    return true;
}

void AppShell::FormClose() {
    // Drops are switched off so no file drop is handled while the window closes.
    f.setAcceptDrops(false);
}

void AppShell::Excit1Click() {
    // At once: no exit question, nothing saved.
    requestQuit();
}

void AppShell::FormClick() {
    // Background clicks move the focus to the off-screen Edit3 sink, which takes it away from
    // whatever field held it.
    f.Goaway();
}
void AppShell::Panel1Click() {
    f.Goaway();
}
void AppShell::Panel3Click() {
    f.Goaway();
}
void AppShell::Panel5Click() {
    f.Goaway();
}

void AppShell::bindBackgroundClicks() {
    const std::pair<void (AppShell::*)(), std::vector<const char*>> bindings[] = {
        {&AppShell::Panel1Click, {"Panel1"}},
        {&AppShell::Panel3Click,
         {"Panel3", "Panel6", "Panel9", "Panel10", "Panel11", "Panel12", "Panel13", "Panel17", "Panel18",
          "Panel22", "Controls001", "Controls002", "ControlPanel001", "ControlPanel002"}},
        {&AppShell::Panel5Click,
         {"Panel5", "Panel7", "Panel8", "Panel14", "Panel15", "Panel16", "Panel20", "Panel21"}},
    };
    // A panel listed under two handlers keeps the last one, because each binding overwrites its
    // map entry.
    for (const auto& [handler, names] : bindings)
        for (const char* name : names)
            // Panels of regions not built yet are bound once they exist.
            if (auto* panel = f.findChild<QWidget*>(QLatin1String(name))) {
                onPress_[panel] = handler;
                panel->installEventFilter(this);
            }
}

bool AppShell::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // A press runs its handler at once. A click counts only on release of the left button inside
    // the widget's rectangle, so dragging off the widget before release cancels it.
    case QEvent::MouseButtonPress:
        if (auto it = onPress_.find(watched); it != onPress_.end())
            f.guarded([this, h = it->second] { (this->*h)(); });
        break;
    case QEvent::MouseButtonRelease: {
        auto it = onClick_.find(watched);
        auto* me = static_cast<QMouseEvent*>(event);
        auto* w = static_cast<QWidget*>(watched);
        if (it != onClick_.end() && me->button() == Qt::LeftButton &&
            w->rect().contains(me->position().toPoint()))
            f.guarded([this, h = it->second] { (this->*h)(); });
        break;
    }
    case QEvent::KeyPress:
        // Keys the panel's controls leave unused reach the panel.
        if (watched->objectName() == QLatin1String("Panel24")) {
            bool taken = false;
            f.guarded([&] { taken = InfoPanelKeyPress(static_cast<QKeyEvent*>(event)->key()); });
            return taken;
        }
        break;
    case QEvent::Enter:
        if (watched->objectName() == QLatin1String("Image3")) f.guarded([this] { Image3MouseEnter(); });
        break;
    case QEvent::Leave:
        if (watched->objectName() == QLatin1String("Image3")) f.guarded([this] { Image3MouseLeave(); });
        break;
    default:
        break;
    }
    // Every other case returns the base result, so the event still reaches its widget.
    return QObject::eventFilter(watched, event);
}

} // namespace lx
