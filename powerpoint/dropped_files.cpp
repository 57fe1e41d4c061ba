// Files dropped on the main window: accepted presentations are opened, anything else is refused.
#include "app/form1.h"
#include "powerpoint/powerpoint_link.h"

#include <QCoreApplication>
#include <QListWidget>

namespace lx {

void PowerPointLink::dropFiles(const QStringList& paths) {
    // A failure to open ends the drop; the caller reports it.
    for (const QString& path : paths)
        AddFile(path);
}

void PowerPointLink::AddFile(const QString& fileName) {
    if (IsSupportedFileType(fileName))
        f.PowerPointApp.call(QStringLiteral("Presentations.Open"), {fileName});
    else
        f.platform.dialogs.message(fileName + QStringLiteral(" is not accepted"));
    QCoreApplication::processEvents();
    PPTListbox->repaint();
}

bool PowerPointLink::IsSupportedFileType(const QString& fileName) {
    // The extension runs from the last dot to the end, unless a folder separator follows that dot.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || fileName.indexOf(u'/', dot) >= 0) return false;
    const QString extension = fileName.mid(dot);
    // Letter case does not matter: ".PPTX" names the same kind of file as ".pptx".
    for (const char* accepted : {".pptx", ".ppsx", ".ppt", ".pps"})
        if (extension.compare(QLatin1String(accepted), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace lx
