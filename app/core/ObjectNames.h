#pragma once

// How windows, controls and menu items are named in the toolkit: "window<N>", "gadget<N>" and
// "menu<N>". Tests and automation find them by these names, and the dispatcher reads the number
// back from the name of the object that sent an event.

#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

std::string WindowObjectName(int id);
std::string GadgetObjectName(int id);
std::string MenuObjectName(int id);

// The number in a name of the given kind ("gadget", "window", "menu"); nothing for any other name.
std::optional<int> IdFromObjectName(std::string_view kind, std::string_view name);

}  // namespace orv::app
