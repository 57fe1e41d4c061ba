#pragma once
// The settings file and the unsaved markers of the three sections.
#include <QObject>
#include <QString>

namespace lx {
class Form1;

class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(Form1& form);

    QString IniFilePath() const;
    void Readini();
    void Writeini();
    void Button5Click();
    void Image1Click();
    void Image2Click();
    void HotKey1Change();
    void HotKey2Change();
    void HotKey3Change();
    void EnableResizingAtStartClick();
    void FiledirChange();

private:
    Form1& f;
};

} // namespace lx
