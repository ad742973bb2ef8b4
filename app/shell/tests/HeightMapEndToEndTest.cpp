// The height map items of the file menu in the real editor, through real X input: the relief
// exported, changed by a stroke, the export imported, and the relief is back; undo takes the
// import back.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "app/core/Identifiers.h"
#include "app/language/LanguageEntries.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTab = "23";
constexpr int kGroundY = 730;

class HeightMapEndToEnd : public WorldEndToEnd {
protected:
    // The file menu's height map item (with a world open: after new, save, open and the
    // submenu), its window filled in and confirmed; the trace line that ends the operation.
    std::string UseItem(bool importing, const fs::path& file, const std::string& low = "",
                        const std::string& high = "") {
        const std::size_t mark = editor->TraceMark();
        const std::string downs = importing ? "116 116 116 116 116" : "116 116 116 116 116 116";
        EXPECT_TRUE(TypeIntoFileMenu(x, main, downs + " " + xkey::kReturn));
        const int entry = importing ? app::lang::kMenuImportHeightMap : app::lang::kMenuExportHeightMap;
        const std::optional<XWindowId> window = x.FindWindow(LanguageEntry(runtime, entry), kStepTimeoutMs);
        if (!window) return "no window";
        // No window manager here: the keyboard goes to the window once it has the focus.
        Xdotool("windowfocus --sync " + std::to_string(*window));
        Xdotool("type --delay 5 '" + file.string() + "'");
        if (!low.empty()) {
            // Tabbing into a field selects its text: typing replaces it.
            Xdotool(std::string("key ") + kTab + " " + kTab);
            Xdotool("type --delay 5 '" + low + "'");
            Xdotool(std::string("key ") + kTab);
            Xdotool("type --delay 5 '" + high + "'");
        }
        Xdotool(std::string("key ") + xkey::kReturn);
        return editor->WaitForTraceAfter(mark, "heightmap ", 4 * kStepTimeoutMs).value_or("nothing");
    }
};

TEST_F(HeightMapEndToEnd, ExportChangeImportAndTheReliefIsBack) {
    ASSERT_TRUE(Start());
    const fs::path a = temp.path() / "a.png", b = temp.path() / "b.r16", c = temp.path() / "c.png",
                   d = temp.path() / "d.r16";

    // Out with the world's own range, which the window shows.
    const std::string exported = UseItem(false, a);
    ASSERT_EQ(exported.rfind("heightmap exported ", 0), 0u) << exported << "\n" << Trace();
    std::istringstream range(exported.substr(std::string("heightmap exported ").size()));
    std::string low, high;
    range >> low >> high;
    ASSERT_TRUE(fs::exists(a));

    // Changed by a stroke, and out again: another relief.
    ASSERT_TRUE(editor->ChooseTool(0, 0, {{app::tool::kTerrain, app::tool::kTerrain}})) << Trace();
    ASSERT_TRUE(ClickAndWait(*editor, kTerrainTabX, kTerrainTabY[1], "gadget 5 change")) << Trace();
    const std::size_t stroke = editor->TraceMark();
    ASSERT_TRUE(PressInView(*editor, 350, kGroundY));
    ASSERT_EQ(editor->WaitForTraceAfter(stroke, "stroke raise", kStepTimeoutMs), "stroke raise") << Trace();
    ASSERT_EQ(UseItem(false, b, low, high), "heightmap exported " + low + " " + high) << Trace();
    ASSERT_NE(ReadText(a), ReadText(b));

    // The first map back in: the same relief, to the byte of its map.
    ASSERT_EQ(UseItem(true, a, low, high), "heightmap imported") << Trace();
    ASSERT_EQ(UseItem(false, c, low, high), "heightmap exported " + low + " " + high) << Trace();
    EXPECT_TRUE(ReadText(a) == ReadText(c)) << "the relief is back";

    // One undo step takes the import back.
    const std::size_t undo = editor->TraceMark();
    // One quick press: a key held over the key repeat's delay would undo the stroke too.
    Xdotool(std::string("key ") + xkey::kLeftCtrl + "+52");
    ASSERT_EQ(editor->WaitForTraceAfter(undo, "undo heightmap", kStepTimeoutMs), "undo heightmap") << Trace();
    ASSERT_EQ(UseItem(false, d, low, high), "heightmap exported " + low + " " + high) << Trace();
    EXPECT_TRUE(ReadText(b) == ReadText(d)) << "the stroke's relief again";
    EXPECT_EQ(Count(Trace().substr(undo), "undo "), 1u) << Trace();
}

}  // namespace
}  // namespace orv::test
