#include "app/worldui/qt/FolderRequester.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "app/qt/Text.h"

namespace orv::app {
namespace {

// Qt's folder dialog refuses a path that does not exist; for a new world such a path is the
// folder to make, as long as the folder it would go into exists.
class WorldFolderDialog : public QFileDialog {
public:
    WorldFolderDialog(QWidget* parent, const QString& title, const QString& start, FolderChoice choice)
        : QFileDialog(parent, title, start), choice_(choice) {
        setFileMode(QFileDialog::Directory);
        setOption(QFileDialog::ShowDirsOnly);
        // One dialog on every desktop, whose typed path this class can see.
        setOption(QFileDialog::DontUseNativeDialog);
    }

    QString chosen() const { return chosen_; }

    void accept() override {
        const QStringList files = selectedFiles();
        const QString typed = files.isEmpty() ? QString() : QDir::cleanPath(files.first());
        if (choice_ == FolderChoice::ExistingOrNew && !typed.isEmpty() && !QFileInfo::exists(typed) &&
            QFileInfo(QFileInfo(typed).absolutePath()).isDir()) {
            chosen_ = typed;
            done(QDialog::Accepted);
            return;
        }
        chosen_ = typed;
        QFileDialog::accept();
    }

private:
    FolderChoice choice_;
    QString chosen_;
};

}  // namespace

std::string AskWorldFolder(QWidget* parent, std::string_view title, const std::string& startFolder,
                           FolderChoice choice) {
    const QString start = QFile::decodeName(QByteArray::fromStdString(startFolder));
    WorldFolderDialog dialog(parent, ToQString(title),
                             !startFolder.empty() && QFileInfo(start).isDir() ? start : QDir::homePath(), choice);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) return {};
    // Paths keep the file system's encoding: an 8-bit round trip would lose letters outside it.
    return QFile::encodeName(dialog.chosen()).toStdString();
}

}  // namespace orv::app
