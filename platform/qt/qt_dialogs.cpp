/*
 * Shows the program's dialogs with Qt: modal message boxes and a folder picker, each run to
 * completion with exec(), and parented to the active window where one is passed so they sit over
 * it.
 */
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace lx {

void QtDialogs::error(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void QtDialogs::message(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    box.exec();
}

bool QtDialogs::confirm(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    // Any result other than No counts as consent.
    return box.exec() != QMessageBox::No;
}

std::optional<QString> QtDialogs::chooseFolder() {
    const QString dir = QFileDialog::getExistingDirectory(QApplication::activeWindow());
    // An empty path from the picker means it was cancelled.
    if (dir.isEmpty()) return std::nullopt;
    return dir;
}

} // namespace lx
