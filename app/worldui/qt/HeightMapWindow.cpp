/*
 * Builds the height map window for an import or an export. Its file field, choose button, low and
 * high fields and OK button are placed at fixed pixel positions, each with its gadget id. The
 * button and Return in any field only set clicked_. Run shows the window and loops on
 * WaitForButton, checking both heights each time clicked_ is set, until it gets a valid range or
 * the window is closed. HeightText and ParseHeight convert between heights and the fields' text.
 */
#include "app/worldui/qt/HeightMapWindow.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"
#include "app/qt/OwnedWindow.h"
#include "app/qt/Text.h"
#include "app/worldui/qt/CloseRequestFilter.h"
#include "app/worldui/qt/WorldWindowPlacement.h"

namespace orv::app {
namespace {

// Window and row sizes in pixels.
constexpr int kWidth = 460, kHeight = 160;
constexpr int kLabelWidth = 200, kRow = 34, kFieldHeight = 26;

QLabel* AddLabel(QWidget* parent, const std::string& text, int id, int y) {
    auto* label = new QLabel(ToQString(text), parent);
    SetGadgetId(label, id);
    label->setGeometry(10, y, kLabelWidth, kFieldHeight);
    return label;
}

QLineEdit* AddField(QWidget* parent, const std::string& text, int id, int x, int y, int width) {
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    SetGadgetId(field, id);
    field->setGeometry(x, y, width, kFieldHeight);
    return field;
}

}  // namespace

// For example, 12.5 gives "12.5" and 1e10 gives "1e+10".
std::string HeightText(double height) {
    char text[64];
    // Enough digits that a float height reads back as itself.
    std::snprintf(text, sizeof text, "%.9g", height);
    return text;
}

// Commas become points and only spaces are trimmed, so " 3,25 " reads as 3.25. Text of spaces
// only, or empty text, gives nothing.
std::optional<double> ParseHeight(const std::string& text) {
    std::string plain = text;
    for (char& c : plain)
        if (c == ',') c = '.';
    const size_t start = plain.find_first_not_of(' ');
    const size_t end = plain.find_last_not_of(' ');
    if (start == std::string::npos) return std::nullopt;
    // The length end - start + 1 keeps both the first and the last non-space character.
    plain = plain.substr(start, end - start + 1);
    char* stop = nullptr;
    const double value = std::strtod(plain.c_str(), &stop);
    // Text after the number, as in "12m", is refused. So are infinities and NaN, which strtod
    // would accept.
    if (stop != plain.c_str() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

HeightMapWindow::HeightMapWindow(QWidget* mainWindow, const LanguageTable& texts, bool exporting,
                                 const world::HeightRange& range)
    : QWidget(mainWindow, kOwnedWindowFlags), texts_(texts), exporting_(exporting) {
    setObjectName(QStringLiteral("heightMapWindow"));
    setWindowTitle(ToQString(texts[exporting ? lang::kMenuExportHeightMap : lang::kMenuImportHeightMap]));
    setFixedSize(kWidth, kHeight);
    setWindowModality(Qt::ApplicationModal);

    // The fields start at x = 215. The file field is 460 - 215 - 100 - 15 = 130 wide, so the
    // choose button fits at x = 350.
    const int fieldX = 10 + kLabelWidth + 5;
    const int chooseWidth = 100;
    AddLabel(this, texts[lang::kHeightMapFileLabel], gadget::kHeightMapFileLabel, 10);
    file_ = AddField(this, "", gadget::kHeightMapFile, fieldX, 10, kWidth - fieldX - chooseWidth - 15);
    auto* choose = new QPushButton(ToQString(texts[lang::kHeightMapChooseFile]), this);
    SetGadgetId(choose, gadget::kHeightMapChoose);
    choose->setGeometry(kWidth - chooseWidth - 10, 10, chooseWidth, kFieldHeight);
    connect(choose, &QPushButton::clicked, this, [this] { ChooseFile(); });

    AddLabel(this, texts[lang::kHeightMapLowLabel], gadget::kHeightMapLowLabel, 10 + kRow);
    low_ = AddField(this, HeightText(range.low), gadget::kHeightMapLow, fieldX, 10 + kRow, kWidth - fieldX - 10);
    AddLabel(this, texts[lang::kHeightMapHighLabel], gadget::kHeightMapHighLabel, 10 + 2 * kRow);
    high_ = AddField(this, HeightText(range.high), gadget::kHeightMapHigh, fieldX, 10 + 2 * kRow, kWidth - fieldX - 10);

    button_ = new QPushButton(QStringLiteral("OK"), this);
    SetGadgetId(button_, gadget::kHeightMapButton);
    // Centred: x = (460 - 100) / 2 = 180, y = 160 - 42 = 118.
    button_->setGeometry((kWidth - 100) / 2, kHeight - 42, 100, 30);
    connect(button_, &QPushButton::clicked, this, [this] { clicked_ = true; });
    // Return in any field confirms, as the button does.
    for (QLineEdit* field : {file_, low_, high_})
        connect(field, &QLineEdit::returnPressed, this, [this] { clicked_ = true; });

    // Catches the close box so that Run, not Qt, decides when the window goes.
    closeBox_ = std::make_unique<CloseRequestFilter>(this);
    CentreOnMainWindow(this, mainWindow);
}

HeightMapWindow::~HeightMapWindow() = default;

// Export asks for a name to save under, import for an existing file. Both start at the field's
// text, and a cancelled requester leaves the field unchanged.
void HeightMapWindow::ChooseFile() {
    const QString filter = ToQString(texts_[lang::kHeightMapFileFilter]);
    const QString title = windowTitle();
    const QString chosen = exporting_ ? QFileDialog::getSaveFileName(this, title, file_->text(), filter)
                                      : QFileDialog::getOpenFileName(this, title, file_->text(), filter);
    if (!chosen.isEmpty()) file_->setText(chosen);
}

std::optional<HeightMapChoice> HeightMapWindow::Run(const std::function<void()>& refused,
                                                    const std::function<void()>& discardEvents) {
    show();
    raise();
    activateWindow();
    file_->setFocus();
    // WaitForButton returns false on the close box and resets clicked_ after each click, so every
    // loop pass handles one confirmation.
    while (WaitForButton(*this, *closeBox_, clicked_, discardEvents)) {
        const std::optional<double> low = ParseHeight(low_->text().toStdString());
        const std::optional<double> high = ParseHeight(high_->text().toStdString());
        // Low must be strictly below high: "5" and "5" or "10" and "5" go to refused, and the
        // window waits again.
        if (low && high && *low < *high) {
            // A valid range with no file ends the window with no choice rather than refusing.
            if (file_->text().isEmpty()) return std::nullopt;
            // The path is handed on in the file system's encoding.
            return HeightMapChoice{QFile::encodeName(file_->text()).toStdString(), {*low, *high}};
        }
        if (refused) refused();
    }
    return std::nullopt;
}

}  // namespace orv::app
