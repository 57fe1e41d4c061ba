#pragma once
// The settings file and the unsaved markers of the three sections.
#include <QByteArray>
#include <QObject>
#include <QString>

class QLabel;

namespace lx {
class Form1;

class Settings : public QObject {
    Q_OBJECT
public:
    // The sections of the settings band, each with its unsaved marker.
    enum class Section { Hotkeys, Resizing, Screenshots }; // Image1, Image2, Image4

    explicit Settings(Form1& form);

    QString IniFilePath() const;
    // The settings file in a Documents folder.
    static QString iniFileIn(const QString& documentsFolder);
    // The presentation program chosen in the settings file (key PresentationProgram of section
    // [Lecternix], which the save leaves as it is); slidehost when missing or unknown.
    static QString presentationProgramIn(const QString& iniFile);
    void Readini();
    // Throws std::runtime_error with the user's text when a key cannot be written; keys before it stay.
    void Writeini();
    void Button5Click();
    void Image1Click();
    void Image2Click();
    void HotKey1Change();
    void HotKey2Change();
    void HotKey3Change();
    void EnableResizingAtStartClick();
    void FiledirChange();

    // True when `folder` can be kept as the screenshot folder; else the user is told why.
    bool acceptsFolder(const QString& folder);
    // The screenshot folder's bytes: as read from the file while the text is unchanged (a name that
    // is not UTF-8 keeps its bytes), else the text's.
    QByteArray FiledirBytes() const;

    // Shows the section's marker (and enables Button5): any change in a section calls this.
    void markChanged(Section section);
    // True while at least one marker is shown, also when the window itself is hidden.
    bool anyUnsaved() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* marker(Section section) const;
    void hideMarkers();

    Form1& f;
    QByteArray filedirBytes_;
    QString filedirRead_;
};

} // namespace lx
