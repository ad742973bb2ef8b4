#pragma once

// Message boxes with 8-bit texts. With ORV_MESSAGE_LOG=<file> in the environment every box
// is appended to that file instead of being shown, and a question takes its answer from
// ORV_MESSAGE_ANSWER ("yes" or "no", default "yes"): the seam the end-to-end tests read.

#include <memory>
#include <string_view>

class QMessageBox;
class QWidget;

namespace orv::app {

void ShowMessage(QWidget* parent, std::string_view title, std::string_view text);
bool AskYesNo(QWidget* parent, std::string_view title, std::string_view text);
// The yes/no box AskYesNo shows, built but not shown.
std::unique_ptr<QMessageBox> QuestionBox(QWidget* parent, std::string_view title, std::string_view text);

}  // namespace orv::app
