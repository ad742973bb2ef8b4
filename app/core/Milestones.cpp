/*
 * Turns each editor event into one fixed line of text and hands it to every registered listener
 * through Relay. Numbers are written in decimal and appended after single spaces, so a reader can
 * split the line on spaces. AppendToFile builds the listener that writes those lines to a file.
 */
#include "app/core/Milestones.h"

#include <fstream>

namespace orv::app {
namespace {

// Every argument widens to int64 here, so a bool prints as "1" or "0".
std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

// Listeners run in the order Listen added them. With none, each line is still built and then
// dropped; heard() is how callers skip that work.
void Milestones::Relay(const std::string& line) const {
    for (const Listener& listener : listeners_) listener(line);
}

void Milestones::Ready() const { Relay("ready"); }
void Milestones::ViewDrawn() const { Relay("view drawn"); }
void Milestones::ViewDrawnBehindDialog() const { Relay("view drawn behind a dialog"); }
void Milestones::FramesDrawn(int frames) const { Relay("frames " + Number(frames)); }
void Milestones::InputsHeld(std::int64_t keys, unsigned buttons) const {
    Relay("held " + Number(keys) + " " + std::to_string(buttons));
}
void Milestones::WindowSized(int width, int height) const { Relay("size " + Number(width) + " " + Number(height)); }
void Milestones::ModeChanged(std::int64_t spielZustand) const { Relay("spielZustand " + Number(spielZustand)); }

void Milestones::Gadget(int id, EventKind kind) const {
    // The numeric value of kind picks the name: 0 reads "change", 1 "click" and 2 "focus".
    static constexpr const char* kKindNames[] = {"change", "click", "focus"};
    Relay("gadget " + Number(id) + " " + kKindNames[static_cast<int>(kind)]);
}

void Milestones::ToolChosen(std::int64_t tool) const { Relay("tool " + Number(tool)); }
void Milestones::ToolTreeShows(int tool) const { Relay("tree shows " + Number(tool)); }
void Milestones::BindingCaptured(int field, std::int64_t code) const {
    Relay("binding " + Number(field) + " " + Number(code));
}
void Milestones::LanguageChosen(int language) const { Relay("Sprache " + Number(language)); }
void Milestones::GraphicsStored() const { Relay("graphics stored"); }
void Milestones::Recovered() const { Relay("recovered"); }
void Milestones::TitleShows(bool unsaved) const { Relay(unsaved ? "title unsaved" : "title saved"); }
void Milestones::EditItems(bool canUndo, bool canRedo) const {
    // For example, undo possible and redo not gives "edit items 1 0".
    Relay("edit items " + Number(canUndo) + " " + Number(canRedo));
}
void Milestones::WorldControls(bool enabled) const { Relay("world controls " + Number(enabled)); }
// The label follows after one space, so an empty label leaves "undo " with a trailing space.
void Milestones::StepUndone(bool redo, const std::string& label) const { Relay((redo ? "redo " : "undo ") + label); }

void Milestones::CarriedPanelShown(const std::vector<std::int64_t>& values) const {
    std::string line = "panel carried";
    // For example, {5, -3} gives "panel carried 5 -3"; an empty list leaves just "panel carried".
    for (const std::int64_t value : values) line += " " + Number(value);
    Relay(line);
}

void Milestones::HoverReport(int entry) const { Relay("hover report " + Number(entry)); }
// An empty text is written as "none", so the line always carries a word after "status".
void Milestones::PointerStatus(const std::string& text) const { Relay("status " + (text.empty() ? "none" : text)); }
void Milestones::CameraAtCentre() const { Relay("camera at centre"); }
void Milestones::TogglesShown(int speed, std::int64_t pointerMode, std::int64_t showFrameRate) const {
    Relay("toggles " + std::to_string(speed) + " " + std::to_string(pointerMode) + " " + std::to_string(showFrameRate));
}
void Milestones::AutosaveBegun(std::uint64_t number) const { Relay("autosave begun " + std::to_string(number)); }
void Milestones::AutosaveWritten(std::uint64_t number) const { Relay("autosave " + std::to_string(number)); }
void Milestones::AutosaveFailed(std::uint64_t number) const { Relay("autosave failed " + std::to_string(number)); }

Milestones::Listener AppendToFile(std::string path) {
    // The temporary stream opens, appends and closes within the one statement. A file that cannot
    // be opened loses the line without any report.
    return [path = std::move(path)](const std::string& line) { std::ofstream(path, std::ios::app) << line << '\n'; };
}

}  // namespace orv::app
