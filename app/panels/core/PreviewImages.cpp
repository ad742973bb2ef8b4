/*
 * Builds the start-up failure texts for the previews: the entry for a load or scale failure, a
 * newline, then the preview's name.
 */
#include "app/panels/core/PreviewImages.h"

#include <string>

#include "app/language/LanguageEntries.h"

namespace orv::app {
namespace {
FailureText PreviewFailure(int entry, int index) {
    // index is used unchecked, so it must be 0 or 1.
    return {entry, "\n" + std::string(kPreviewSources[static_cast<std::size_t>(index)].name)};
}
}  // namespace

FailureText PreviewLoadFailure(int index) { return PreviewFailure(lang::kPreviewImageLoadFailed, index); }
FailureText PreviewScaleFailure(int index) { return PreviewFailure(lang::kPreviewImageScaleFailed, index); }

}  // namespace orv::app
