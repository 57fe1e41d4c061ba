#include "app/widgets.h"

#include "app/accessible.h"

#include <QPainter>

namespace lx {

QFont tahoma(int pixelHeight, bool bold) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}

QFrame* makePanel(QWidget* parent, const char* name, int x, int y, int w, int h, const QColor& colour) {
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(x, y, w, h);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, colour);
    p->setPalette(pal);
    return p;
}

QLabel* makeLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& text,
                  const QColor& colour, int pixelHeight) {
    auto* l = new QLabel(parent);
    readAsShown(l); // before its text, so its reading follows every text from the first
    l->setText(text);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, h);
    l->setFont(tahoma(pixelHeight));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
}

ColorButton::ColorButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                         const QString& caption, Border border, const QString& hint)
    : QPushButton(caption, parent), border_(border) {
    setObjectName(QLatin1String(name));
    setGeometry(x, y, w, h);
    setFont(tahoma(11));
    setCursor(Qt::PointingHandCursor);
    setToolTip(hint);
    // Tab reaches it and Space or Return presses it; a click leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(true);
    // A caption names the button itself; only a button without one needs a name.
    if (caption.isEmpty()) setAccessibleName(hint.isEmpty() ? QLatin1String(name) : hint);
}

void ColorButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor face = isDown() ? QColor(0x3C, 0x3C, 0x3C) : QColor(0x4C, 0x4C, 0x4C);
    p.fillRect(rect(), face);
    p.setPen(border_ == Border::Red ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(isEnabled() ? QColor(0xFE, 0xFE, 0xFE) : QColor(0x90, 0x90, 0x90));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text().replace(QLatin1String("&&"), QLatin1String("&")));
    if (hasFocus()) { // where the keyboard is
        p.setPen(QPen(QColor(0xFE, 0xFE, 0xFE), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

} // namespace lx
