#pragma once
// Modal message boxes and the folder picker. Tests answer them without blocking.
#include <QString>
#include <optional>

namespace lx {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Error box with an error symbol and `title`; returns when closed.
    virtual void error(const QString& title, const QString& text) = 0;
    // Plain box with an OK button, centred on the screen.
    virtual void message(const QString& text) = 0;
    // Yes/No question, Yes the default; true for Yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    // Folder picker; nothing when cancelled.
    virtual std::optional<QString> chooseFolder() = 0;
};

} // namespace lx
