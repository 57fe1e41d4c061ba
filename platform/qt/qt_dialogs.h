/*
 * Qt implementation of Dialogs: modal message boxes and a folder picker, parented to the active
 * window.
 */
#pragma once
#include "platform/dialogs.h"

namespace lx {

class QtDialogs : public Dialogs {
public:
    void error(const QString& title, const QString& text) override;
    void message(const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    std::optional<QString> chooseFolder() override;
};

} // namespace lx
