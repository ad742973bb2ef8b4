#pragma once

// Window 5: the language for the next start.

#include <QWidget>
#include <cstdint>

#include "app/language/LanguageTable.h"

class QComboBox;

namespace orv::app {

class ShellEvents;

class LanguageWindow : public QWidget {
public:
    LanguageWindow(QWidget* mainWindow, const LanguageTable& texts, ShellEvents& events, std::int64_t sprache);
    int selectedLanguage() const;

private:
    QComboBox* choice_ = nullptr;
};

// A secondary window of fixed inner size, owned by and centred on the main window.
void PlaceSecondaryWindow(QWidget* window, QWidget* mainWindow, int width, int height);

}  // namespace orv::app
