/*
 * Shows a picture in a borderless 710 x 400 top-level window that one PictureBox fills completely.
 * PictureBox paints its stored image stretched over its whole area, or the button colour when the
 * image is null, and passes mouse presses to its callback. drawStretched scales each new picture
 * to the stored image's size and repaints only while visible. Escape or a left click hides the
 * window.
 */
#include "capture/form2.h"

#include <QKeyEvent>
#include <QPainter>

namespace lx {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // paintEvent covers every pixel, either by the fill or by the stretched image, so Qt need not
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture.isNull())
        p.fillRect(rect(), palette().color(QPalette::Button));
    else
        p.drawImage(rect(), picture);
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (onMouseDown) onMouseDown(e->button());
}

Form2::Form2(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form2"));
    setAccessibleName(QStringLiteral("Enlarged thumbnail"));
    setFixedSize(ImageWidth, ImageHeight);
    setAutoFillBackground(true);
    // Sets the window background to the button colour, so it matches the picture box's empty fill.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    big_ = new PictureBox(this);
    big_->setObjectName(QStringLiteral("PowerPointShotBig"));
    big_->setAccessibleName(QStringLiteral("Slide show picture"));
    big_->setGeometry(0, 0, ImageWidth, ImageHeight);
    // This image's size is the target that drawStretched scales to, so it must exist before any
    // picture arrives.
    big_->picture = QImage(ImageWidth, ImageHeight, QImage::Format_RGB32);
    big_->picture.fill(pal.color(QPalette::Button));
    // The box is a child of this window and is destroyed with it, so the captured `this` lives as
    // long as the callback does.
    big_->onMouseDown = [this](Qt::MouseButton b) { PowerPointShotBigMouseDown(b); };
}

// A 1920 x 1080 capture is scaled to 710 x 400 by nearest pixel, ignoring aspect ratio. A picture
// already 710 x 400 is only converted.
void Form2::drawStretched(const QImage& picture) {
    if (picture.isNull()) return;
    if (picture.size() == big_->picture.size())
        big_->picture = picture.convertToFormat(QImage::Format_RGB32);
    else
        big_->picture = picture.scaled(big_->picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    // A hidden window keeps the new picture and paints it when it is next shown.
    if (isVisible()) big_->update();
}

const QImage& Form2::bitmap() const {
    return big_->picture;
}

void Form2::showCentredOver(const QWidget& over) {
    // The client area, not frameGeometry(): Qt may keep frame margins it read while the window
    // manager was still building the frame (a 1 x 1 frame puts the view off the window).
    move(over.geometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    // Activation gives the window keyboard focus, so Escape reaches keyPressEvent.
    activateWindow();
}

void Form2::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) hide();
}

void Form2::PowerPointShotBigMouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton) hide();
}

void Form2::keyPressEvent(QKeyEvent* e) {
    FormKeyDown(e->key());
}

} // namespace lx
