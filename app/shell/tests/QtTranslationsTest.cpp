// Qt's own button texts follow the editor's language, through the question box the shell shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "app/language/LanguageTable.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/QtTranslations.h"

namespace orv::app {
namespace {

QString Shown(QAbstractButton* button) { return button ? button->text().remove('&') : QString("(none)"); }

TEST(QtTranslations, QuestionAndCancelButtonsSpeakTheChosenLanguageAndFollowASwitch) {
    static int argc = 1;
    static char name[] = "qt_translations_test";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QtTranslations translations;
    struct Case {
        std::int64_t sprache;
        const char* yes;
        const char* no;
        const char* cancel;  // the folder requester's
    };
    // German, English, and German again: each switch replaces the one before.
    for (const Case& c : {Case{kLanguageGerman, "Ja", "Nein", "Abbrechen"}, Case{kLanguageEnglish, "Yes", "No", "Cancel"},
                          Case{kLanguageGerman, "Ja", "Nein", "Abbrechen"}}) {
        SCOPED_TRACE(c.sprache);
        ASSERT_TRUE(translations.Use(c.sprache));
        const auto box = QuestionBox(nullptr, "Frage", "?");
        EXPECT_EQ(Shown(box->button(QMessageBox::Yes)), c.yes);
        EXPECT_EQ(Shown(box->button(QMessageBox::No)), c.no);
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(Shown(buttons.button(QDialogButtonBox::Cancel)), c.cancel);
    }
}

}  // namespace
}  // namespace orv::app
