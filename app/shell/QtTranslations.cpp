/*
 * Installs Qt's German translation for German and none for any other language, so at most one
 * translator is installed at a time.
 */
#include "app/shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/language/LanguageTable.h"

namespace orv::app {

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() {
    // The application object may already be gone at shutdown, and then removal is skipped.
    if (translator_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(translator_.get());
}

bool QtTranslations::Use(std::int64_t sprache) {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    if (sprache != kLanguageGerman) return true;
    auto translator = std::make_unique<QTranslator>();
    // Looks for Qt's German qtbase translation in Qt's translations folder. On failure translator_
    // stays empty, so Qt's English texts stay.
    if (!translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    return true;
}

}  // namespace orv::app
