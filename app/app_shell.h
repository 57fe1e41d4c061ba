#pragma once
// Title strip, tray, info panel, focus sink and the exit path.
#include <QObject>

class QMenu;

namespace lx {
class Form1;

class AppShell : public QObject {
    Q_OBJECT
public:
    explicit AppShell(Form1& form);
    ~AppShell() override;

    // Start-up steps of this region.
    void updateN1Caption(); // "&" + caption of Button3
    void showInfoPanelAtStart();

    // Handlers.
    bool FormCloseQuery(); // true: the close goes ahead
    void FormClose();
    void Image3Click();
    void Restore1Click();
    void Rightsizenow1Click();
    void N1Click();
    void Excit1Click();
    void SRColorButton3Click();
    void Label32Click();
    void MinimizeToTray();
    void RestoreForm();

private:
    Form1& f;
    QMenu* popupMenu1_ = nullptr;
};

} // namespace lx
