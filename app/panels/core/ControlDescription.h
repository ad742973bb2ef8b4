#pragma once

// Windows and panels are described as data first: which controls, where, with which texts,
// ranges, values and enabling. The toolkit adapter only turns such a description into widgets,
// so everything the user will see can be checked without a window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/language/LanguageTable.h"

namespace orv::app {

enum class ControlKind { Option, Text, Spin, TabPanel, List, Image, Choice, Button };

// A display text: a language entry (or none) with a fixed text appended.
struct EntryText {
    int entry = -1;
    std::string suffix;
};

// The message a failed creation ends the program with: a language entry and a fixed suffix.
struct FailureText {
    int entry = -1;
    std::string suffix;
    bool operator==(const FailureText&) const = default;
};

inline constexpr std::int64_t kNoSelection = -1;

struct ControlDescription {
    int id = -1;
    ControlKind kind = ControlKind::Text;
    int tab = -1;  // page of the tab panel the control sits on; -1: directly in the container
    int x = 0, y = 0, width = 0, height = 0;
    EntryText text;                  // labels, options, buttons
    // Labels: the control they name. A label whose text needs more room than its width moves
    // that control right (see BuildControls).
    int buddy = -1;
    std::vector<EntryText> items;    // lists, choice boxes, tab titles
    std::int64_t minimum = 0, maximum = 0;  // spins
    // Spins: the value shown; lists and choice boxes: the selected item or kNoSelection;
    // options: 1 when selected.
    std::int64_t value = 0;
    bool enabled = true;
    std::optional<FailureText> failure;  // when set, creating the control is checked
};

struct PanelDescription {
    std::vector<ControlDescription> controls;  // in creation order

    const ControlDescription* Find(int id) const {
        for (const ControlDescription& c : controls)
            if (c.id == id) return &c;
        return nullptr;
    }
};

// The display text: the entry's text (none for entry -1) with the suffix appended.
std::string ResolveText(const LanguageTable& language, const EntryText& text);
// The whole message of a failed creation, as the start-up check shows it.
std::string FailureMessage(const LanguageTable& language, const FailureText& failure);

// A float field shown in an integer spin: rounded half away from zero, saturated, NaN as 0.
std::int64_t RoundForSpin(float value);

}  // namespace orv::app
