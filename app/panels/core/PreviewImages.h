#pragma once

// The two terrain texture previews of the texture panel, loaded at start-up.

#include <array>
#include <string_view>

#include "app/panels/core/ControlDescription.h"
#include "world/core/DataFolder.h"

namespace orv::app {

inline constexpr int kPreviewSide = 180;

struct PreviewSource {
    std::string_view file;
    std::string_view name;  // what the failure messages call it
};

inline constexpr std::array<PreviewSource, 2> kPreviewSources = {{
    {world::data::texture::Grass, "Gras_0"},
    {world::data::texture::Cobbles, "Stein_0"},
}};

// The start-up messages when preview `index` cannot be loaded or scaled.
FailureText PreviewLoadFailure(int index);
FailureText PreviewScaleFailure(int index);

}  // namespace orv::app
