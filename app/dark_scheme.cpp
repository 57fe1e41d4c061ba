/*
 * Starts from the window's current palette, so roles not listed here keep their values. Sets the
 * result on the window, where child widgets inherit it unless they set roles of their own.
 */
#include "app/dark_scheme.h"

#include <QPalette>
#include <QWidget>

namespace lx {

void applyDarkScheme(QWidget& window) {
    QPalette pal = window.palette();
    const QColor text(0xFC, 0xFC, 0xFC);
    pal.setColor(QPalette::Window, QColor(0x3A, 0x3A, 0x3A));
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Base, QColor(0x1F, 0x1F, 0x1F));
    pal.setColor(QPalette::AlternateBase, QColor(0x28, 0x28, 0x28));
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    pal.setColor(QPalette::Button, QColor(0x4C, 0x4C, 0x4C));
    pal.setColor(QPalette::ButtonText, QColor(0xFE, 0xFE, 0xFE));
    pal.setColor(QPalette::Highlight, QColor(0x01, 0x60, 0xFE));
    pal.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::ToolTipBase, QColor(0x28, 0x28, 0x28));
    pal.setColor(QPalette::ToolTipText, text);
    pal.setColor(QPalette::Light, QColor(0x5F, 0x5F, 0x5F));
    pal.setColor(QPalette::Midlight, QColor(0x50, 0x50, 0x50));
    pal.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    pal.setColor(QPalette::Dark, QColor(0x1F, 0x1F, 0x1F));
    pal.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    pal.setColor(QPalette::Link, QColor(0x00, 0xFF, 0xFF));
    // The two-argument setColor calls above set every colour group; this Disabled-only override
    // must come after them, or it would be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    window.setPalette(pal);
}

} // namespace lx
