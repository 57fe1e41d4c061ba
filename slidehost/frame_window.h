#pragma once
// A presentation's main window (class "PPTFrameClass", title "NAME - slidehost"): it shows the
// slide in view and hosts the show when the presentation's show type is a window show. With no
// presentation (id 0) it is the program's start window.
#include "slidehost/model/application.h"

#include <QWidget>

namespace lx::slidehost {

class FrameWindow : public QWidget {
    Q_OBJECT
public:
    FrameWindow(Application& app, int id);
    void setView(const PresentationView& v);
    int presentationId() const { return id_; }
    // A show of the window type runs in this window.
    bool hostsShow() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    Application& app_;
    int id_;
    PresentationView view_;
    QWidget* start_ = nullptr;
};

} // namespace lx::slidehost
