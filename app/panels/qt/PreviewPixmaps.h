#pragma once

#include <QImage>
#include <array>
#include <optional>
#include <string>

#include "app/panels/core/ControlDescription.h"

namespace orv::app {

// The texture panel's two preview images, decoded and scaled smoothly to 180 × 180 at start-up.
class PreviewPixmaps {
public:
    // Loads both from folder. On failure returns the start-up message (a load or a scale
    // failure of that image); the images loaded before it stay.
    std::optional<FailureText> Load(const std::string& folder);

    // Null until loaded.
    const QImage& Image(int index) const { return images_[static_cast<std::size_t>(index)]; }

private:
    std::array<QImage, 2> images_;
};

}  // namespace orv::app
