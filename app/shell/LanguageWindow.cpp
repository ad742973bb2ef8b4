/*
 * Builds the language window over the main window: a label, a choice of German or English and a
 * close button. The user's actions are posted as shell events instead of being handled here. The
 * owner reads the choice through selectedLanguage.
 */
#include "app/shell/LanguageWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"
#include "app/qt/OwnedWindow.h"
#include "app/qt/Text.h"
#include "app/shell/ShellEvents.h"

namespace orv::app {
namespace {

// Inner size of the window, in pixels.
constexpr int kWidth = 530;
constexpr int kHeight = 110;

}  // namespace

void PlaceSecondaryWindow(QWidget* window, QWidget* mainWindow, int width, int height) {
    window->setWindowFlags(kOwnedWindowFlags);
    window->setFixedSize(width, height);
    const QRect main = mainWindow->geometry();
    // Centres the window on the main window; for example a main window at x 100 with width 1024
    // gives 100 + (1024 − 530) / 2 = 347.
    window->move(main.x() + (main.width() - width) / 2, main.y() + (main.height() - height) / 2);
}

LanguageWindow::LanguageWindow(QWidget* mainWindow, const LanguageTable& texts, ShellEvents& events,
                               std::int64_t sprache)
    : QWidget(mainWindow) {
    SetWindowId(this, window::kLanguage);
    PlaceSecondaryWindow(this, mainWindow, kWidth, kHeight);
    setWindowTitle(ToQString(texts[lang::kLanguageWindowTitle]));

    auto* label = new QLabel(ToQString(texts[lang::kLanguageChoiceLabel] + ":"), this);
    SetGadgetId(label, gadget::kLanguageLabel);
    label->setGeometry(10, 10, 250, 40);

    choice_ = new QComboBox(this);
    SetGadgetId(choice_, gadget::kLanguageChoice);
    choice_->setGeometry(270, 10, 250, 40);
    choice_->addItem(ToQString(kLanguageChoiceGerman));
    choice_->addItem(ToQString(kLanguageChoiceEnglish));
    // The stored value is used directly as the item index, so the items must stay in the order of
    // kLanguageGerman and kLanguageEnglish. Any other value selects nothing (index −1).
    choice_->setCurrentIndex(sprache == kLanguageGerman || sprache == kLanguageEnglish ? static_cast<int>(sprache) : -1);
    // Only activated, the user's choice, posts an event; the setCurrentIndex above posts nothing.
    connect(choice_, &QComboBox::activated, this,
            [&events] { events.PostGadget(gadget::kLanguageChoice, EventKind::Change); });

    auto* button = new QPushButton(ToQString(texts[lang::kCloseButton]), this);
    SetGadgetId(button, gadget::kLanguageButton);
    button->setGeometry(270, 60, 250, 40);
    connect(button, &QPushButton::clicked, this,
            [&events] { events.PostGadget(gadget::kLanguageButton, EventKind::LeftClick); });
}

// Gives −1 while nothing has been chosen.
int LanguageWindow::selectedLanguage() const { return choice_->currentIndex(); }

}  // namespace orv::app
