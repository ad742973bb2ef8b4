/*
 * Writes a minimal world folder, reads single lines of the runtime copy's language files, keeps
 * screenshots, and pulls tile (0, 0)'s digest out of a trace. The WorldEndToEnd fixture writes its
 * world and a settings file when built, so each test only calls Start. Start ends any running
 * editor, marks where the trace stands, and launches a new one. It then waits for the start lines
 * in this run's stretch of the trace and finds the main window by the title entry of the language
 * file.
 */
#include "EditorFixture.h"

#include <cstdlib>
#include <fstream>

#include "app/language/LanguageEntries.h"
#include "world/core/DataFolder.h"

namespace orv::test {

namespace fs = std::filesystem;

fs::path WriteWorld(const fs::path& folder, int tiles) {
    // The tile count goes on one line with a CR LF ending, e.g. "2\r\n" for 2 × 2 tiles.
    WriteFile(folder / "weltGroesse.txt", std::to_string(tiles) + "\r\n");
    WriteFile(folder / "Baeume.txt", "");
    WriteFile(folder / "Objekte.txt", "");
    return folder;
}

std::string LanguageEntry(const RuntimeCopy& runtime, int entry, const char* languageFile) {
    std::ifstream in(runtime.data() / orv::world::data::folder::Languages / languageFile, std::ios::binary);
    std::string line;
    // Reads entry + 1 lines, so entry 0 is the file's first line; a CR of a CR LF ending is
    // dropped below.
    for (int i = 0; i <= entry; ++i) std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void KeepScreenshot(const QImage& shot, const std::string& name) {
    if (const char* folder = std::getenv("ORV_SCREENSHOT_DIR")) {
        shot.save(QString::fromStdString((fs::path(folder) / name).string()), "PNG");
    }
}

std::string DigestOfFirstTile(const std::string& trace) {
    const std::string key = "terrain digest 0 0 ";
    const std::size_t at = trace.find(key);
    if (at == std::string::npos) return "";
    // For a trace holding "terrain digest 0 0 ab12\n" this gives "ab12". Only the first such line
    // counts, and with no newline after it the rest of the trace is taken.
    return trace.substr(at + key.size(), trace.find('\n', at) - at - key.size());
}

WorldEndToEnd::WorldEndToEnd() : world(WriteWorld(temp.path() / "Welt", 2)) {
    WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=1024\nHoehe=768\nSichtdistanz=2\n");
}

testing::AssertionResult WorldEndToEnd::Start(const std::vector<std::string>& environment) {
    // Destroying the old process kills it and reaps it first, so none of its trace lines fall
    // after the mark taken next.
    editor.reset();
    startedAt = ReadText(runtime.traceLog()).size();
    editor = std::make_unique<EditorProcess>(runtime, std::vector<std::string>{world.string()}, environment);
    // Each line is looked for on its own in this run's stretch, not one after the other.
    for (const char* line : {"spielZustand 2", "frames 10"}) {
        if (!editor->WaitForTraceAfter(startedAt, line, kStartTimeoutMs)) {
            return testing::AssertionFailure() << "no \"" << line << "\" at start\n"
                                               << ReadText(runtime.messageLog()) << Trace();
        }
    }
    const std::optional<XWindowId> found = x.FindWindow(LanguageEntry(runtime, app::lang::kMainWindowTitle), kStepTimeoutMs);
    if (!found) return testing::AssertionFailure() << "no main window";
    main = *found;
    return testing::AssertionSuccess();
}

}  // namespace orv::test
