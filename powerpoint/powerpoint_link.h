#pragma once
// The presentation band: attaching to the presentation program, its event component, the
// once-a-second watcher with the open-presentation list, and dropped files.
#include <QObject>
#include <QStringList>

class QLabel;
class QListWidget;
class QPainter;
class QRect;

namespace lx {
class Form1;
class IntervalTimer;
class PowerPointApplication;

class PowerPointLink : public QObject {
    Q_OBJECT
public:
    explicit PowerPointLink(Form1& form);
    ~PowerPointLink() override;

    // Start-up steps of this region.
    void attachAtStart();        // attach to the running instance, else start one
    void clearList();            // empty PPTListbox
    void createEventComponent(); // PowerPointApplication1, not yet connected
    void hideStatusAtStart();    // Pptimage, File_opened, Label17 hidden
    void hideListAtStart();      // PPTListbox emptied and hidden, PPTListboxLabel hidden
    void destroyEventComponent();

    // The watcher: one cycle, run by CheckPowerPointTimer every second.
    void CheckPowerPointTimerTimer();
    // Draws entry `index` of PPTListbox into `rect`.
    void PPTListboxDrawItem(QPainter& painter, int index, const QRect& rect, bool selected);

    // Files dropped on the window, in the order given.
    void dropFiles(const QStringList& paths);
    void AddFile(const QString& fileName);
    static bool IsSupportedFileType(const QString& fileName);

    // The status label for a `Version` text; empty for versions not in the table.
    static QString versionLabel(const QString& version);
    // The status text of an attached program: "PowerPoint " and the label, or the version text itself
    // where it names the program (LibreOffice Impress reports "LibreOffice Impress 7.4").
    static QString statusText(const QString& version);

    PowerPointApplication* PowerPointApplication1() const { return events_; }

private:
    void enterWaitingDisplay();
    void updateCountAndList();
    void buildControls();

    Form1& f;
    QLabel* Pptimage;
    QLabel* Label1;
    QLabel* File_opened;
    QLabel* Label17;
    QLabel* Label33;
    QLabel* PPTListboxLabel;
    QListWidget* PPTListbox;
    IntervalTimer* CheckPowerPointTimer;
    PowerPointApplication* events_ = nullptr;
};

} // namespace lx
