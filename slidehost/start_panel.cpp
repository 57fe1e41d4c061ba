/*
 * Builds the start window's row of three buttons and looks for the sample folder. Both open
 * buttons hand a list of files to openFiles, which opens each file through the Application and
 * gathers every AutomationError message into one warning, so one bad file does not stop the rest.
 * Quit asks the Application to quit.
 */
#include "slidehost/start_panel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

namespace lx::slidehost {

QString samplesFolder() {
    const QString dir = QCoreApplication::applicationDirPath();
    // The build-tree location is tried before the installed one, and the first folder that exists
    // is returned in canonical form.
    for (const QString& p :
         {dir + QStringLiteral("/../../samples"), dir + QStringLiteral("/../share/lecternix/samples")})
        if (QDir(p).exists()) return QDir(p).canonicalPath();
    return {};
}

StartPanel::StartPanel(Application& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("StartPanel"));
    auto* row = new QHBoxLayout(this);
    auto button = [&](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    auto* open = button(QStringLiteral("&Open a file..."), "OpenFile");
    auto* samples = button(QStringLiteral("Open the &samples"), "OpenSamples");
    auto* quit = button(QStringLiteral("&Quit"), "Quit");
    const QString folder = samplesFolder();
    // With no samples folder the button is disabled, and its tooltip gives the reason.
    samples->setEnabled(!folder.isEmpty());
    if (folder.isEmpty()) samples->setToolTip(QStringLiteral("No sample presentations were found."));

    connect(open, &QPushButton::clicked, this, [this, folder] {
        // A cancelled dialog returns an empty list, so openFiles opens nothing and shows no
        // warning.
        openFiles(
            QFileDialog::getOpenFileNames(window(), QStringLiteral("Open presentations"), folder,
                                          QStringLiteral("Presentations (*.pptx *.ppsx);;All files (*)")));
    });
    connect(samples, &QPushButton::clicked, this, [this, folder] {
        QStringList files;
        // Only files are listed, sorted by name, so the samples are opened in alphabetical order.
        for (const QString& name : QDir(folder).entryList(
                 {QStringLiteral("*.pptx"), QStringLiteral("*.ppsx")}, QDir::Files, QDir::Name))
            files << folder + u'/' + name;
        openFiles(files);
    });
    connect(quit, &QPushButton::clicked, this, [this] { app_.quit(); });
}

void StartPanel::openFiles(const QStringList& files) {
    QStringList failures;
    for (const QString& file : files) {
        try {
            app_.openFile(file);
        } catch (const AutomationError& e) {
            failures << e.message();
        }
    }
    // The single warning lists one failure message per line.
    if (!failures.isEmpty())
        QMessageBox::warning(window(), QStringLiteral("slidehost"), failures.join(u'\n'));
}

} // namespace lx::slidehost
