// The title strip with its tray button, the tray icon and its menu.
#include "app/app_shell.h"
#include "app/artwork.h"
#include "app/form1.h"
#include "app/widgets.h"
#include "sizing/sizing.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace lx {

namespace {
// Makes a named label showing one piece of artwork at a fixed pixel position, with an accessible
// name because the image carries no text.
QLabel* picture(QWidget* parent, const char* name, int x, int y, int w, int h, const char* art,
                const QString& description) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, h);
    l->setPixmap(art::picture(art));
    l->setAccessibleName(description);
    return l;
}
} // namespace

void AppShell::buildTitleStrip() {
    auto* strip = f.control("TitleBarPanel1");
    auto* normal =
        picture(strip, "trayimage", 74, 4, 18, 22, art::TrayImage, QStringLiteral("Tray button picture"));
    normal->setScaledContents(true);
    auto* hover = picture(strip, "trayimagehover", 96, 4, 18, 22, art::TrayImageHover,
                          QStringLiteral("Tray button picture, highlighted"));
    hover->setScaledContents(true);
    // Hidden: the hover handlers only copy its pixmap into the button.
    hover->hide();
    auto* button =
        picture(strip, "Image3", 986, 0, 46, 30, art::TrayImage, QStringLiteral("Minimize to tray"));
    button->setAlignment(Qt::AlignCenter);
    button->setToolTip(QStringLiteral("Minimize to tray"));
    button->setCursor(Qt::PointingHandCursor);
    // WA_Hover and the event filter give the plain label enter, leave and click events; onClick_
    // maps the button to its click handler.
    button->setAttribute(Qt::WA_Hover);
    button->installEventFilter(this);
    onClick_[button] = &AppShell::Image3Click;

    f.setWindowIcon(QIcon(art::picture(art::ProgramIcon)));
    f.platform.tray.onActivate = [this] { f.guarded([this] { RestoreForm(); }); };
    f.platform.tray.onContextMenu = [this](QPoint at) { PopupMenu1->popup(at); };
}

void AppShell::buildPopupMenu() {
    PopupMenu1 = new QMenu(&f);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char* name, const QString& caption, void (AppShell::*h)()) {
        auto* a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, f.handler([this, h] { (this->*h)(); }));
        return a;
    };
    item("Restore1", QStringLiteral("&Restore"), &AppShell::Restore1Click);
    item("Rightsizenow1", QStringLiteral("Rightsize now!"), &AppShell::Rightsizenow1Click);
    // An ampersand is put before the button's text to give the item a mnemonic; updateN1Caption
    // repeats this when the button's text changes.
    N1 = item("N1", QStringLiteral("&") + f.control<QPushButton>("Button3")->text(), &AppShell::N1Click);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    item("Excit1", QStringLiteral("E&xit"), &AppShell::Excit1Click);
}

void AppShell::updateN1Caption() {
    N1->setText(QStringLiteral("&") + f.control<QPushButton>("Button3")->text());
}

// Image3 is a label, so its click arrives through the event filter and the onClick_ entry built in
// buildTitleStrip.
void AppShell::Image3Click() {
    MinimizeToTray();
}

void AppShell::Image3MouseEnter() {
    // Swaps in the highlighted pixmap from the hidden label; leaving copies the normal one back.
    f.control<QLabel>("Image3")->setPixmap(f.control<QLabel>("trayimagehover")->pixmap());
}

void AppShell::Image3MouseLeave() {
    f.control<QLabel>("Image3")->setPixmap(f.control<QLabel>("trayimage")->pixmap());
}

void AppShell::Restore1Click() {
    RestoreForm();
}

// Runs the sizing action, then restores the window; RestoreForm does nothing unless the tray icon
// is showing.
void AppShell::Rightsizenow1Click() {
    f.sizing->Button1Click();
    RestoreForm();
}

void AppShell::N1Click() {
    f.sizing->Button3Click();
}

void AppShell::MinimizeToTray() {
    Tray& tray = f.platform.tray;
    // Once the icon shows the window is already hidden, so a second call does nothing.
    if (tray.visible()) return;
    if (!tray.available()) {
        // No notification area: the taskbar keeps the window reachable.
        f.showMinimized();
        return;
    }
    // The window is hidden before the icon appears; RestoreForm reverses both.
    f.hide();
    tray.show(QIcon(art::picture(art::ProgramIcon)),
              QStringLiteral("Lecternix: holds the presentation windows at size and drives two slide shows "
                             "with hotkeys. Click to restore the window."));
}

void AppShell::BringForward() {
    if (f.platform.tray.visible()) {
        RestoreForm();
        return;
    }
    // Only the minimized flag is cleared, so a maximized or full-screen state survives.
    f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
    f.show();
    f.raise();
    f.activateWindow();
}

void AppShell::RestoreForm() {
    Tray& tray = f.platform.tray;
    // Acts only while the tray icon is visible; the icon is hidden last, after the window is shown
    // and activated.
    if (!tray.visible()) return;
    f.showNormal();
    f.raise();
    f.activateWindow();
    tray.hide();
}

} // namespace lx
