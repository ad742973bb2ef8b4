/*
 * Shows message and question boxes, or, with the message seam on, appends each one to the seam's
 * log file and answers from the seam's flags instead. Each public function first asks LogMessage;
 * only when that declines does it build a box through QuestionBox or LeaveQuestionBox and run it
 * modally. AskLeaveWorld turns the clicked button into a LeaveAnswer.
 */
#include "app/shell/MessageBoxes.h"

#include <QMessageBox>
#include <fstream>
#include <string>

#include "app/qt/Text.h"

namespace orv::app {
namespace {

// Logs the box when the test seam is on; true then, and the box is not shown.
bool LogMessage(const MessageSeam& seam, std::string_view kind, std::string_view title, std::string_view text) {
    if (!seam.On()) return false;
    // Appending keeps every box of a run in one file, and binary mode writes the newlines
    // untranslated. Each entry is four lines: the kind (such as question), the title, the text and
    // the separator --.
    std::ofstream log(seam.logFile, std::ios::app | std::ios::binary);
    log << kind << '\n' << title << '\n' << text << "\n--\n";
    return true;
}

}  // namespace

void ShowMessage(const MessageSeam& seam, QWidget* parent, std::string_view title, std::string_view text) {
    if (LogMessage(seam, "message", title, text)) return;
    QMessageBox::information(parent, ToQString(title), ToQString(text));
}

bool AskYesNo(const MessageSeam& seam, QWidget* parent, std::string_view title, std::string_view text) {
    if (LogMessage(seam, "question", title, text)) return seam.answerYes;
    return QuestionBox(parent, title, text)->exec() == QMessageBox::Yes;
}

LeaveAnswer AskLeaveWorld(const MessageSeam& seam, QWidget* parent, std::string_view title, std::string_view text,
                          std::string_view saveText) {
    if (LogMessage(seam, "question", title, text)) {
        // Under the seam answerSave wins over answerYes; otherwise yes stays in the world and no
        // leaves it, as the real buttons do.
        if (seam.answerSave) return LeaveAnswer::SaveFirst;
        return seam.answerYes ? LeaveAnswer::Stay : LeaveAnswer::Leave;
    }
    std::unique_ptr<QMessageBox> box = LeaveQuestionBox(parent, title, text, saveText);
    box->exec();
    if (box->clickedButton() == box->button(QMessageBox::No)) return LeaveAnswer::Leave;
    // Besides Yes and No, the only button is the save button. A null clicked button, like Yes,
    // falls through to Stay.
    if (box->clickedButton() && box->clickedButton() != box->button(QMessageBox::Yes)) return LeaveAnswer::SaveFirst;
    return LeaveAnswer::Stay;
}

std::unique_ptr<QMessageBox> LeaveQuestionBox(QWidget* parent, std::string_view title, std::string_view text,
                                              std::string_view saveText) {
    std::unique_ptr<QMessageBox> box = QuestionBox(parent, title, text);
    box->addButton(ToQString(saveText), QMessageBox::AcceptRole);
    box->setEscapeButton(QMessageBox::Yes);
    return box;
}

std::unique_ptr<QMessageBox> QuestionBox(QWidget* parent, std::string_view title, std::string_view text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, ToQString(title), ToQString(text),
                                             QMessageBox::Yes | QMessageBox::No, parent);
    // Enter answers yes.
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

}  // namespace orv::app
