#pragma once
// The enlarged-thumbnail window: borderless, 710 x 400, shown over the main window on demand.
#include <QImage>
#include <QWidget>
#include <functional>

namespace lx {

// Draws its picture stretched to the whole control.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);
    QImage picture;
    std::function<void(Qt::MouseButton)> onMouseDown;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class Form2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ImageWidth = 710, ImageHeight = 400;

    // A window of its own; `owner` (the main window) keeps it above itself and ends it.
    explicit Form2(QWidget* owner = nullptr);

    // Not assigned anywhere; the right and middle buttons do nothing with it.
    QString dapath;

    // Draws `picture` stretched into the whole 710 x 400 image; an empty picture changes nothing.
    void drawStretched(const QImage& picture);
    // The image's own bitmap.
    const QImage& bitmap() const;
    // Shown, not modal, centred over `over`.
    void showCentredOver(const QWidget& over);

    void FormKeyDown(int key);
    void PowerPointShotBigMouseDown(Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    PictureBox* big_;
};

} // namespace lx
