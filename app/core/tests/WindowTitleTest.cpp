/*
 * Checks MainWindowTitle: the last part of the world folder before the app name, with a star for
 * unsaved work.
 */
#include "app/core/WindowTitle.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

TEST(WindowTitle, NamesTheWorldFolderAndMarksUnsavedChanges) {
    struct Case {
        const char* folder;
        bool unsaved;
        const char* title;
    };
    // An empty folder gives the bare name even when unsaved. A trailing slash is ignored, and the
    // root keeps "/" as its name.
    const Case cases[] = {
        {"", false, "Welteneditor"},
        {"", true, "Welteneditor"},
        {"/home/anna/Welten/Nordland", false, "Nordland - Welteneditor"},
        {"/home/anna/Welten/Nordland", true, "*Nordland - Welteneditor"},
        {"/home/anna/Welten/Nordland/", true, "*Nordland - Welteneditor"},
        {"Insel", false, "Insel - Welteneditor"},
        {"/", false, "/ - Welteneditor"},
    };
    for (const Case& c : cases) EXPECT_EQ(MainWindowTitle("Welteneditor", c.folder, c.unsaved), c.title) << c.folder;
}

}  // namespace
}  // namespace orv::app
