/*
 * Decodes each source image from folder in kPreviewSources order, scales it smoothly to a
 * kPreviewSide square and keeps its own copy. The first decode or scale failure ends the loop with
 * a message naming that index.
 */
#include "app/panels/qt/PreviewPixmaps.h"

#include "app/panels/core/PngImage.h"
#include "app/panels/core/PreviewImages.h"

namespace orv::app {

std::optional<FailureText> PreviewPixmaps::Load(const std::string& folder) {
    for (int i = 0; i < static_cast<int>(kPreviewSources.size()); ++i) {
        const std::string path = folder + "/" + std::string(kPreviewSources[static_cast<std::size_t>(i)].file);
        std::optional<RgbaImage> decoded = DecodePng(path, nullptr);
        if (!decoded) return PreviewLoadFailure(i);
        // The wrap borrows decoded's bytes, rows of width × 4 bytes, and is valid only while
        // decoded lives.
        const QImage wrapped(decoded->pixels.data(), decoded->width, decoded->height,
                             decoded->width * 4, QImage::Format_RGBA8888);
        QImage scaled = wrapped.scaled(kPreviewSide, kPreviewSide, Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
        if (scaled.isNull()) return PreviewScaleFailure(i);
        // scaled() shares the decoded buffer when the size already fits; keep pixels of our own.
        images_[static_cast<std::size_t>(i)] = scaled.copy();
    }
    return std::nullopt;
}

}  // namespace orv::app
