#pragma once
// The buttons of the program's window while no presentation is open: open a file, open the sample
// presentations, quit. So the program can always be seen, used and ended.
#include "slidehost/model/application.h"

#include <QWidget>

namespace lx::slidehost {

class StartPanel : public QWidget {
    Q_OBJECT
public:
    StartPanel(Application& app, QWidget* parent);

private:
    void openFiles(const QStringList& files);
    Application& app_;
};

// The sample presentations' folder beside the program (build tree or installed); empty when none.
QString samplesFolder();

} // namespace lx::slidehost
