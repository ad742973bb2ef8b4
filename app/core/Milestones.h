#pragma once

// What the editor tells as it runs: milestones ("ready", a world drawn), mode and window
// changes, edits and autosaves. Each event reaches every listener as one line of text; the
// trace file (ORV_TRACE) is one listener, and the end-to-end tests and the benchmarks wait for
// its lines, so the texts here are a contract. Parts that make their own lines (the object
// editor, the terrain strokes, the height-map operations) hand them on through Relay.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/Dispatch.h"

namespace orv::app {

class Milestones {
public:
    using Listener = std::function<void(const std::string& line)>;

    void Listen(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Whether anyone listens: lines that cost work to make are made only then.
    bool heard() const { return !listeners_.empty(); }

    void Ready() const;
    void ViewDrawn() const;
    void ViewDrawnBehindDialog() const;
    void FramesDrawn(int frames) const;
    void InputsHeld(std::int64_t keys, unsigned buttons) const;
    void WindowSized(int width, int height) const;
    void ModeChanged(std::int64_t spielZustand) const;
    void Gadget(int id, EventKind kind) const;
    void ToolChosen(std::int64_t tool) const;
    void ToolTreeShows(int tool) const;
    void BindingCaptured(int field, std::int64_t code) const;
    void LanguageChosen(int language) const;
    void GraphicsStored() const;
    void Recovered() const;
    void TitleShows(bool unsaved) const;
    void EditItems(bool canUndo, bool canRedo) const;
    void WorldControls(bool enabled) const;
    void StepUndone(bool redo, const std::string& label) const;
    void CarriedPanelShown(const std::vector<std::int64_t>& values) const;
    void HoverReport(int entry) const;
    // The status line under the pointer; empty when it shows nothing.
    void PointerStatus(const std::string& text) const;
    void CameraAtCentre() const;
    // The speed step, the pointer mode and the frame-rate overlay, whenever one changed.
    void TogglesShown(int speed, std::int64_t pointerMode, std::int64_t showFrameRate) const;
    void AutosaveBegun(std::uint64_t number) const;
    void AutosaveWritten(std::uint64_t number) const;
    void AutosaveFailed(std::uint64_t number) const;
    void Relay(const std::string& line) const;

private:
    std::vector<Listener> listeners_;
};

// A listener that appends each line to a file, opened anew for every line so that a reader
// sees it at once and a crash loses nothing.
Milestones::Listener AppendToFile(std::string path);

}  // namespace orv::app
