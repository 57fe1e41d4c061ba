#pragma once
// The presentation band: attaching to the presentation program, its event component, the
// once-a-second watcher with the open-presentation list, and dropped files.
#include <QObject>
#include <QStringList>

namespace lx {
class Form1;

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

    void CheckPowerPointTimerTimer();
    // Files dropped on the window, in the order given.
    void dropFiles(const QStringList& paths);
    void AddFile(const QString& fileName);
    static bool IsSupportedFileType(const QString& fileName);

private:
    Form1& f;
};

} // namespace lx
