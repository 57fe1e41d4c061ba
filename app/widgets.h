#pragma once
// Small builders for the window's fixed layout: every control gets its name, place, colour and font.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace lx {

// The window's face: Tahoma (or its metric-compatible stand-in) at a pixel height.
QFont tahoma(int pixelHeight, bool bold = false);

// A flat panel filled with `colour`.
QFrame* makePanel(QWidget* parent, const char* name, int x, int y, int w, int h, const QColor& colour);

// A transparent label; `pixelHeight` of Tahoma, text colour `colour`.
QLabel* makeLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& text,
                  const QColor& colour = QColor(0xFC, 0xFC, 0xFC), int pixelHeight = 13);

// The flat colour button used for every push button: face #4C4C4C, caption #FEFEFE in Tahoma
// 11 pixels, a red or black one-pixel border, hand cursor, hint shown. Tab reaches it; Space and
// Return press it.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    enum class Border { Red, Black };
    ColorButton(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& caption,
                Border border = Border::Black, const QString& hint = QString());

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Border border_;
};

} // namespace lx
