#pragma once

// Message boxes with 8-bit texts. With the message seam on, every box is appended to its log
// file instead of being shown, and a question takes the seam's answer: what the end-to-end
// tests read.

#include <memory>
#include <string_view>

#include "app/core/Dispatch.h"
#include "app/core/TestSeams.h"

class QMessageBox;
class QWidget;

namespace orv::app {

void ShowMessage(const MessageSeam& seam, QWidget* parent, std::string_view title, std::string_view text);
bool AskYesNo(const MessageSeam& seam, QWidget* parent, std::string_view title, std::string_view text);
// The question before the open world is left: yes goes back to the world, no leaves it, the
// third button (saveText) saves first. The close box and Escape go back.
LeaveAnswer AskLeaveWorld(const MessageSeam& seam, QWidget* parent, std::string_view title, std::string_view text,
                          std::string_view saveText);
// The box AskLeaveWorld shows, built but not shown.
std::unique_ptr<QMessageBox> LeaveQuestionBox(QWidget* parent, std::string_view title, std::string_view text,
                                              std::string_view saveText);
// The yes/no box AskYesNo shows, built but not shown.
std::unique_ptr<QMessageBox> QuestionBox(QWidget* parent, std::string_view title, std::string_view text);

}  // namespace orv::app
