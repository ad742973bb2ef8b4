/*
 * Asks for a new world's tiles per side in a small application-modal window with a digits-only
 * entry, a label and a button, centred on the main window. Run shows the window and loops on
 * WaitForButton: each press of the button or of Return sets clicked_, and the entry is handed to
 * JudgeWorldSize. An accepted size is returned. A refused one goes to the caller's callback and
 * the window stays up. Closing the window yields no size. The close box is watched by a
 * CloseRequestFilter owned by the window.
 */
#include "app/worldui/qt/WorldSizeWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"
#include "app/qt/OwnedWindow.h"
#include "app/qt/Text.h"
#include "app/worldui/core/WorldUiTexts.h"
#include "app/worldui/qt/CloseRequestFilter.h"
#include "app/worldui/qt/WorldWindowPlacement.h"

namespace orv::app {
WorldSizeWindow::WorldSizeWindow(QWidget* mainWindow, const LanguageTable& texts)
    : QWidget(mainWindow, kOwnedWindowFlags) {
    SetWindowId(this, window::kWorldSize);
    setWindowTitle(ToQString(texts[lang::kWorldSizeTitle]));
    // Fixed at 240 x 170; the world operations tests check this size. It must be set before
    // CentreOnMainWindow, which centres using the window's width and height.
    setFixedSize(240, 170);
    // The editor's other windows wait while the size is asked for.
    setWindowModality(Qt::ApplicationModal);

    label_ = new QLabel(ToQString(WorldSizeLabel(texts)), this);
    SetGadgetId(label_, gadget::kWorldSizeText);
    label_->setGeometry(10, 10, 220, 60);
    label_->setWordWrap(true);

    // Starts at "1", which the tests read back as the entry's initial text.
    input_ = new QLineEdit(QStringLiteral("1"), this);
    SetGadgetId(input_, gadget::kWorldSizeInput);
    input_->setGeometry(10, 80, 220, 40);
    // Only digits pass, but an empty entry also passes; JudgeWorldSize refuses it, as it refuses
    // "0" and "129".
    input_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), input_));

    button_ = new QPushButton(ToQString(texts[lang::kWorldSizeButton]), this);
    SetGadgetId(button_, gadget::kWorldSizeButton);
    button_->setGeometry(70, 130, 100, 30);
    // Only sets the flag that WaitForButton watches; the entry is judged in Run, not here.
    connect(button_, &QPushButton::clicked, this, [this] { clicked_ = true; });
    // Return in the entry confirms, as the button does.
    connect(input_, &QLineEdit::returnPressed, this, [this] { clicked_ = true; });

    // Created after the gadgets so that the filter watches a complete window.
    closeBox_ = std::make_unique<CloseRequestFilter>(this);
    CentreOnMainWindow(this, mainWindow);
}

WorldSizeWindow::~WorldSizeWindow() = default;

std::optional<std::int64_t> WorldSizeWindow::Run(const std::function<void(const WorldSize&)>& refused,
                                                 const std::function<void()>& discardEvents) {
    show();
    raise();
    activateWindow();
    input_->setFocus();
    // Each round judges the entry as it stands at the click, so a refused value can be corrected
    // and clicked again without reopening.
    while (WaitForButton(*this, *closeBox_, clicked_, discardEvents)) {
        const WorldSize size = JudgeWorldSize(FromQString(input_->text()));
        if (size.verdict == WorldSizeVerdict::Accepted) return size.tilesPerSide;
        if (refused) refused(size);
    }
    return std::nullopt;
}

}  // namespace orv::app
