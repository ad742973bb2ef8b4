#include "app/worldui/qt/FolderRequester.h"

#include <QFile>
#include <QFileDialog>

#include "app/qt/Text.h"

namespace orv::app {

std::string AskWorldFolder(QWidget* parent, std::string_view title) {
    const QString folder = QFileDialog::getExistingDirectory(parent, ToQString(title), QString());
    if (folder.isEmpty()) return {};
    // Paths keep the file system's encoding: an 8-bit round trip would lose letters outside it.
    return QFile::encodeName(folder).toStdString();
}

}  // namespace orv::app
