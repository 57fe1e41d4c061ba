/*
 * Builds the main window: the frame first, then one controller per subsystem, then the hotkey
 * handler, the start-up steps in FormCreate and finally finishWindow. Controllers reach each other
 * and the shared state through Form1. Handlers run through guarded, which turns AutomationError
 * and std::exception into an error box so the program goes on. Close, drag-and-drop and
 * mouse-press events are routed to the shell and the presentation link.
 */
#include "app/form1.h"

#include "app/app_shell.h"
#include "app/frame.h"
#include "app/settings.h"
#include "capture/screenshots.h"
#include "capture/thumbnails.h"
#include "hotkeys/hotkeys.h"
#include "powerpoint/powerpoint_link.h"
#include "sizing/sizing.h"
#include "slots/slots.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

namespace lx {

QString withFullStop(const QString& text) {
    // Traced: "Done" ends in 'e', which is above '.', so it becomes "Done."; "Failed." and
    // "Error!" end in '.' and '!', which are not above '.', so they stay as they are.
    if (!text.isEmpty() && text.back().unicode() > u'.') return text + u'.';
    return text;
}

Form1::Form1(Platform& p, QWidget* parent) : QMainWindow(parent), platform(p) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(ApplicationTitle));
    buildFrame(*this);
    setFixedSize(1168, 798);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Controllers are made after buildFrame so their constructors can find the frame's controls by
    // name.
    shell = std::make_unique<AppShell>(*this);
    link = std::make_unique<PowerPointLink>(*this);
    slots = std::make_unique<Slots>(*this);
    hotkeys = std::make_unique<Hotkeys>(*this);
    sizing = std::make_unique<Sizing>(*this);
    screenshots = std::make_unique<Screenshots>(*this);
    thumbnails = std::make_unique<Thumbnails>(*this);
    settings = std::make_unique<Settings>(*this);

    // Hotkey presses also go through guarded; the handler is cleared in the destructor so the
    // platform stops calling into the form.
    platform.hotkeys.setHandler([this](int id) { guarded([this, id] { hotkeys->onHotkey(id); }); });
    FormCreate();
    shell->finishWindow();
}

Form1::~Form1() {
    platform.hotkeys.setHandler({});
}

void Form1::FormCreate() {
    // 1.
    ClosingFile = false;
    PrimaryIndex = -1;
    SecondaryIndex = -1;
    // 2. Attaching may fail; the error box is shown and start-up goes on, so the settings are
    // still read and a later save cannot overwrite them with empty values. The watcher attaches later.
    try {
        // Only AutomationError is caught here; any other exception leaves the constructor.
        link->attachAtStart();
    } catch (const AutomationError& e) {
        platform.dialogs.error(QLatin1String(ApplicationTitle),
                               e.message() + QStringLiteral(", ProgID: \"PowerPoint.Application\""));
    }
    // 3.
    setAcceptDrops(true);
    // 4. – 6.
    link->clearList();
    thumbnails->GetMonitors();
    link->createEventComponent();
    // 7. – 11.
    slots->hideIndicators();
    screenshots->clearStatus();
    link->hideStatusAtStart();
    thumbnails->clearPrimaryThumbnail();
    // 12. – 13.
    // The application title also heads plain message boxes; window titles ending in it get no suffix.
    QApplication::setApplicationDisplayName(QLatin1String(ApplicationTitle));
    setWindowTitle(QLatin1String(ApplicationTitle));
    shell->updateN1Caption();
    // 14. – 18.
    settings->Readini();
    hotkeys->fillEditors();
    hotkeys->setEditorsEnabled(false);
    hotkeys->Button4Click();
    sizing->startIfConfigured();
    // 19. – 22.
    slots->emptySlotsAtStart();
    link->hideListAtStart();
    // 23.
    shell->showInfoPanelAtStart();
}

void Form1::LogMe(const QString& text) {
    platform.log.write(text);
}

void Form1::Goaway() {
    // Edit3 is the focus sink; when it is missing, nothing happens.
    if (auto* sink = findChild<QLineEdit*>(QStringLiteral("Edit3"))) sink->setFocus(Qt::OtherFocusReason);
}

void Form1::ShellOpen(const QString& target) {
    // Without an opener the click would otherwise do nothing at all.
    if (!platform.shell.open(target))
        platform.dialogs.message(QStringLiteral("Cannot open \"%1\": no program to open it is installed "
                                                "(xdg-open, from xdg-utils).")
                                     .arg(target));
}

void Form1::reportFailure(const QString& text) {
    platform.dialogs.error(QLatin1String(ApplicationTitle), withFullStop(text));
}

void Form1::guarded(const std::function<void()>& h) {
    // Exceptions of other types are not caught and pass on to the caller.
    try {
        h();
    } catch (const AutomationError& e) {
        reportFailure(e.message());
    } catch (const std::exception& e) {
        reportFailure(QString::fromStdString(e.what()));
    }
}

void Form1::closeEvent(QCloseEvent* e) {
    bool goAhead = true;
    // When FormCloseQuery throws, goAhead stays true, so after the error box the close still goes
    // ahead.
    guarded([&] { goAhead = shell->FormCloseQuery(); });
    if (!goAhead) {
        e->ignore();
        return;
    }
    guarded([&] { shell->FormClose(); });
    e->accept();
}

void Form1::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* e) {
    QStringList files;
    // URLs that are not local files are dropped; the drop is accepted and dropFiles runs even when
    // the list ends up empty.
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) files << u.toLocalFile();
    e->acceptProposedAction();
    guarded([&] { link->dropFiles(files); });
}

void Form1::mousePressEvent(QMouseEvent* e) {
    // The shell handles the click first, moving the focus to the sink, before the base class sees
    // the event.
    guarded([this] { shell->FormClick(); });
    QMainWindow::mousePressEvent(e);
}

} // namespace lx
