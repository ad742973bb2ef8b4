/*
 * Builds the object panel for the carried tree from the carried record's life values, then tells
 * the milestones what the four life spin boxes show.
 */
#include "app/shell/CarriedPanel.h"

#include <cstdint>
#include <vector>

#include "app/core/Identifiers.h"
#include "app/panels/qt/ToolPanelHost.h"
#include "world/core/WorldRecords.h"

namespace orv::app {

std::optional<FailureText> CarriedPanel::Show(const orv::editing::CarriedLife& carried) {
    shown_ = carried;
    // The life values are copied into a placed-tree record, since the panel builder takes one.
    orv::world::PlacedTree stored;
    stored.life = carried.life;
    stored.lifeMax = carried.lifeMax;
    stored.lifeTime = carried.lifeTime;
    stored.lifeTimeMax = carried.lifeTimeMax;
    if (std::optional<FailureText> failure = panels_.BuildObjectPanel(carried.tree, tools_, stored, false)) return failure;
    std::vector<std::int64_t> shown;
    // A spin box with no value is skipped, so the milestone may receive fewer than four numbers.
    for (const int spin : {gadget::kLifeSpin, gadget::kLifeMaxSpin, gadget::kLifeTimeSpin, gadget::kLifeTimeMaxSpin})
        if (const std::optional<std::int64_t> value = panels_.Value(spin)) shown.push_back(*value);
    milestones_.CarriedPanelShown(shown);
    return std::nullopt;
}

}  // namespace orv::app
