#pragma once

// Qt's own texts (the buttons of message boxes, the folder requester) in the editor's language,
// from the translations Qt ships. English is Qt's own language and needs none.

#include <cstdint>
#include <memory>

class QTranslator;

namespace orv::app {

class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();  // Qt's own English again
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Replaces the translation in use by that of the language (`Sprache`); needs the
    // application object. False when the language's translation cannot be loaded: Qt's English
    // texts stay.
    bool Use(std::int64_t sprache);

private:
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace orv::app
