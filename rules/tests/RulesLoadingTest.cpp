/*
 * Checks LoadRulesLibrary by loading the library by bare file name and by loads that must fail. A
 * failed load must report an error naming the missing file, folder or function, and must leave
 * every function pointer of the RulesApi null, even after an earlier load that succeeded.
 */
#include <gtest/gtest.h>

#include <string>

#include "LibraryPaths.h"
#include "rules/client/RulesApi.h"

namespace orv::rules {
namespace {

// All seven pointers are listed here, so a function added to RulesApi must be added here too.
bool AllNull(const RulesApi& api) {
    return api.ObjektLebenMax == nullptr && api.BaumLebenMax == nullptr && api.BaumLebenZeitMax == nullptr &&
           api.ReturnMeshID == nullptr && api.GetUrPosition == nullptr && api.TerrainTile == nullptr &&
           api.TasteZuText == nullptr;
}

// Like the editor: by bare file name, found beside the program through its RUNPATH.
TEST(RulesLoading, FindsTheLibraryByFileName) {
    RulesApi api;
    std::string error;
    ASSERT_TRUE(LoadRulesLibrary(kRulesLibraryFile, api, &error)) << error;
    EXPECT_STREQ(api.TasteZuText(44), "Enter");
    EXPECT_EQ(api.BaumLebenMax(4), 82000);
    // 512 with 2 tiles of 512 gives 512 / 512 = 1, the last tile.
    EXPECT_EQ(api.TerrainTile(512.0f, 2, 512), 1);
}

// A failed load clears what an earlier load bound.
TEST(RulesLoading, FailsCleanly) {
    struct Case {
        const char* file;
        const char* messagePart;
    };
    // Each failing file is paired with the text its error must contain: the file name, the folder,
    // or the function that cannot be found.
    const Case failures[] = {
        {"Tarnholm (missing).so", "Tarnholm (missing).so"},
        {"/nonexistent-folder/Tarnholm (x64).so", "nonexistent-folder"},
        {ORV_SIX_EXPORTS_PATH, "TasteZuText"},
    };
    for (const Case& c : failures) {
        RulesApi api;
        std::string error;
        // A good load into the same api comes first, so the check proves that failure clears
        // pointers bound earlier and does not just leave a fresh api null.
        ASSERT_TRUE(LoadRulesLibrary(ORV_TARNHOLM_X64_PATH, api, &error)) << error;
        error.clear();
        EXPECT_FALSE(LoadRulesLibrary(c.file, api, &error)) << c.file;
        EXPECT_TRUE(AllNull(api)) << c.file;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

TEST(RulesLoading, ErrorTextIsOptional) {
    RulesApi api;
    EXPECT_FALSE(LoadRulesLibrary(ORV_SIX_EXPORTS_PATH, api, nullptr));
    // A null file name with a null error pointer must still fail and leave the api all null.
    EXPECT_FALSE(LoadRulesLibrary(nullptr, api, nullptr));
    EXPECT_TRUE(AllNull(api));
}

}  // namespace
}  // namespace orv::rules
