#include "app/shell/MessageBoxes.h"

#include <QMessageBox>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/qt/Text.h"

namespace orv::app {
namespace {

// Logs the box when the test seam is on; true then, and the box is not shown.
bool LogMessage(std::string_view kind, std::string_view title, std::string_view text) {
    const char* file = std::getenv("ORV_MESSAGE_LOG");
    if (!file || !*file) return false;
    std::ofstream log(file, std::ios::app | std::ios::binary);
    log << kind << '\n' << title << '\n' << text << "\n--\n";
    return true;
}

}  // namespace

void ShowMessage(QWidget* parent, std::string_view title, std::string_view text) {
    if (LogMessage("message", title, text)) return;
    QMessageBox::information(parent, ToQString(title), ToQString(text));
}

bool AskYesNo(QWidget* parent, std::string_view title, std::string_view text) {
    if (LogMessage("question", title, text)) {
        const char* answer = std::getenv("ORV_MESSAGE_ANSWER");
        return !answer || std::string_view(answer) != "no";
    }
    return QuestionBox(parent, title, text)->exec() == QMessageBox::Yes;
}

std::unique_ptr<QMessageBox> QuestionBox(QWidget* parent, std::string_view title, std::string_view text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, ToQString(title), ToQString(text),
                                             QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

}  // namespace orv::app
