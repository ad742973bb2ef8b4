#pragma once

// Window 4 as data: where each control sits, what it shows and which binding it changes.
// The Qt window is built from this description, so the layout is checked without a display.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Layout.h"
#include "app/language/LanguageTable.h"
#include "input/core/KeyBindings.h"

namespace orv::app::controls {

inline constexpr int kWindowWidth = 790;
inline constexpr int kWindowHeight = 660;
inline constexpr int kSliderMinimum = 0;
inline constexpr int kSliderMaximum = 10;

// One row: a label, the binding's field and, for the two look bindings, a sensitivity slider.
// The settings keys of fields and sliders: BindingKeyOf and SensitivityKeyOf.
struct BindingRow {
    int label;
    int labelEntry;
    int field;
    std::optional<int> slider;
};

extern const std::array<BindingRow, 12> kBindingRows;

enum class ControlKind { Label, BindingField, Slider, Button };

struct ControlDescription {
    ControlKind kind;
    int id;
    Rect rect;
    std::string text;        // 8-bit; empty for sliders
    std::int64_t value = 0;  // slider position
};

struct WindowDescription {
    int width;
    int height;
    std::string title;
    std::vector<ControlDescription> controls;  // in creation order, row by row
};

// The display name of a code, copied out of the rules library.
using KeyNameFunction = std::function<std::string(std::int64_t code)>;

WindowDescription DescribeControlsWindow(const LanguageTable& texts, input::KeyBindings& bindings,
                                         const KeyNameFunction& keyName);

// The row whose binding field, or whose slider, has this number.
const BindingRow* RowOfField(int field);
const BindingRow* RowOfSlider(int slider);

// A stored sensitivity outside the slider's range still opens the window: the slider shows
// the nearest end.
int SliderPosition(std::int64_t sensitivity);

}  // namespace orv::app::controls
