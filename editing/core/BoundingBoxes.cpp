/*
 * Turns a box's bounds into its 12 edges, picks from a selection what gets a box, and keeps the
 * engine's line handles for each drawn box until Clear frees them. Draw adds one set of 12 lines
 * per call, so the caller draws each target's bounds and calls Clear before the next round.
 */
#include "editing/core/BoundingBoxes.h"

#include <algorithm>

namespace orv::editing {

std::array<BoxLine, BoxLineCount> BoxEdges(const Bounds& b) {
    using P = std::array<float, 3>;
    // Corners a, c, d and e lie at minZ and f, g, h and i at maxZ, each with the same x and y
    // pattern, so every edge joins two corners differing in one axis.
    const P a{b.minX, b.minY, b.minZ}, c{b.maxX, b.minY, b.minZ}, d{b.minX, b.maxY, b.minZ}, e{b.maxX, b.maxY, b.minZ};
    const P f{b.minX, b.minY, b.maxZ}, g{b.maxX, b.minY, b.maxZ}, h{b.minX, b.maxY, b.maxZ}, i{b.maxX, b.maxY, b.maxZ};
    return {{{a, c}, {a, d}, {d, e}, {e, c}, {f, g}, {f, h}, {h, i}, {i, g}, {a, f}, {d, h}, {e, i}, {c, g}}};
}

std::vector<BoxTarget> SelectionBoxTargets(const Selection& selection) {
    std::vector<BoxTarget> targets;
    std::vector<const world::PlacedTree*> treesDone;
    for (const SelectionEntry& entry : selection) {
        if (entry.treeMember == world::TreeMemberStandalone) {
            targets.push_back({entry.entity, nullptr, entry.treeMember, entry.row, entry.col});
        } else if (entry.treeMember == world::TreeMemberPart) {
            // A linear search: a tree with many selected parts gives one target, at the row and
            // column of its first part entry.
            if (std::find(treesDone.begin(), treesDone.end(), entry.tree) != treesDone.end()) continue;
            treesDone.push_back(entry.tree);
            targets.push_back({nullptr, entry.tree, entry.treeMember, entry.row, entry.col});
        }
    }
    return targets;
}

void BoxLines::Draw(const Bounds& bounds) {
    // The set is added before the lines are made, so Clear can find every line created for it.
    BoxLineSet& set = sets_.emplace_back();
    const auto edges = BoxEdges(bounds);
    for (int k = 0; k < BoxLineCount; ++k) {
        const auto& edge = edges[static_cast<size_t>(k)];
        set[static_cast<size_t>(k)] = engine_.CreateLine(edge.from.data(), edge.to.data());
    }
}

void BoxLines::Clear() {
    for (const BoxLineSet& set : sets_)
        for (LineHandle* line : set) engine_.FreeLine(line);
    // Emptied after freeing, so a later Clear, including the destructor's, frees no line twice.
    sets_.clear();
}

}  // namespace orv::editing
