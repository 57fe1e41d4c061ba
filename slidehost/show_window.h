#pragma once
// A full-screen slide show (class "screenClass") covering one monitor.
#include "slidehost/model/application.h"

#include <QWidget>

class QKeyEvent;
class QScreen;

namespace lx::slidehost {

class ShowWindow : public QWidget {
    Q_OBJECT
public:
    ShowWindow(Application& app, int id, QScreen* screen);
    void setView(const PresentationView& v);
    int run() const { return view_.showRun; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    Application& app_;
    int id_;
    PresentationView view_;
};

// The keys of a running show, as in PowerPoint: on, back, end. True when the key was one of them.
bool showKey(Application& app, int id, QKeyEvent* e);
// Paints a running show's current screen.
void paintShow(QPainter& p, const QRect& area, const PresentationView& v);

} // namespace lx::slidehost
