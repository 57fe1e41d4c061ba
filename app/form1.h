#pragma once
// The main window. It owns the shared state of the program and one controller per subsystem;
// each controller builds the controls of its region and carries the handlers of that region.
#include "platform/automation.h"
#include "platform/platform.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QWidget;

namespace lx {

class AppShell;
class Settings;
class PowerPointLink;
class Slots;
class Hotkeys;
class Sizing;
class Screenshots;
class Thumbnails;
class Form2;

// Stored hotkey values, ids 1..7 at index 0..6.
struct HotkeyValue {
    std::uint16_t key = 0;
    unsigned modifiers = 0;
};

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* ApplicationTitle = "Lecternix Control V3.1";

    // Builds every region, then runs the start-up sequence (FormCreate).
    explicit Form1(Platform& platform, QWidget* parent = nullptr);
    ~Form1() override;

    Platform& platform;

    // Shared state.
    Dispatch PowerPointApp;
    Dispatch PrimaryPresentation;
    Dispatch SecondaryPresentation;
    int PrimaryIndex = -1;
    int SecondaryIndex = -1;
    bool ClosingFile = false;
    HotkeyValue hotkeyValues[7] = {{78, 3}, {80, 3}, {82, 3}, {83, 3}, {84, 3}, {85, 3}, {86, 3}};
    QString LastScreenshotPath;

    // Subsystems.
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<PowerPointLink> link;
    std::unique_ptr<Slots> slots;
    std::unique_ptr<Hotkeys> hotkeys;
    std::unique_ptr<Sizing> sizing;
    std::unique_ptr<Screenshots> screenshots;
    std::unique_ptr<Thumbnails> thumbnails;
    Form2* form2 = nullptr; // the enlarged-thumbnail window, made by the program entry or tests

    // A control by its name; aborts in debug builds when missing (a name typo is a bug).
    template <class T = QWidget> T* control(const char* name) const {
        auto* w = findChild<T*>(QLatin1String(name));
        Q_ASSERT_X(w, "Form1::control", name);
        return w;
    }

    void FormCreate();
    void LogMe(const QString& text);
    void Goaway();
    // Opens a folder or web address with the desktop's opener; says so when there is none.
    void ShellOpen(const QString& target);
    // The general failure report: error box titled with the application title; the program goes on.
    void reportFailure(const QString& text);
    // Runs a handler, sending any failure that escapes it to the failure report.
    void guarded(const std::function<void()>& handler);
    // Wraps a handler for connecting to a signal.
    std::function<void()> handler(std::function<void()> h) {
        return [this, h = std::move(h)] { guarded(h); };
    }

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

// The full stop rule of the failure report: appended when the text is not empty and its last
// character's code is greater than that of ".".
QString withFullStop(const QString& text);

} // namespace lx
