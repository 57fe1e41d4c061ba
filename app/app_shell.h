#pragma once
// Title strip, tray, info panel, focus sink, background clicks and the exit path.
#include <QObject>
#include <functional>
#include <map>

class QAction;
class QMenu;

namespace lx {
class Form1;

class AppShell : public QObject {
    Q_OBJECT
public:
    explicit AppShell(Form1& form);
    ~AppShell() override;

    // After every region is built and start-up has run: binds the background clicks, sets the
    // keyboard's order through the regions and gives every control without one an accessible name.
    void finishWindow();

    // Start-up steps of this region.
    void updateN1Caption(); // "&" + caption of Button3
    void showInfoPanelAtStart();

    // Handlers.
    bool FormCloseQuery(); // true: the close goes ahead
    void FormClose();
    void FormClick();
    void Panel1Click();
    void Panel3Click();
    void Panel5Click();
    void Image3Click();
    void Image3MouseEnter();
    void Image3MouseLeave();
    void Restore1Click();
    void Rightsizenow1Click();
    void N1Click();
    void Excit1Click();
    void SRColorButton3Click();
    // Return presses "OK"; Esc hides the panel as "OK" does, without writing. True when taken.
    bool InfoPanelKeyPress(int key);
    void Label32Click();
    void MinimizeToTray();
    void RestoreForm();

    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    // Ends the application's event loop; replaced in tests.
    std::function<void()> requestQuit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleStrip();
    void buildPopupMenu();
    void buildInfoPanel();
    void bindBackgroundClicks();
    void nameUnnamedControls();
    void setFocusOrder();

    Form1& f;
    // Clicks bound through the event filter: pressed (backgrounds) or clicked (pictures, links).
    std::map<QObject*, void (AppShell::*)()> onPress_, onClick_;
};

} // namespace lx
