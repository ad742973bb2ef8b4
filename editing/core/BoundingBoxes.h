#pragma once

// Grey wireframe boxes around what the pointer and the cursor hold. Boxes live one frame.

#include <array>
#include <cstdint>
#include <vector>

#include "editing/core/EditingEngine.h"
#include "editing/core/Selection.h"

namespace orv::editing {

inline constexpr int BoxLineCount = 12;
// The colour of every box line, both ends.
inline constexpr uint8_t BoxLineGrey = 169;

struct BoxLine {
    std::array<float, 3> from, to;
};

// The 12 edges of a box: the face at minZ, the face at maxZ, then the four joining lines.
std::array<BoxLine, BoxLineCount> BoxEdges(const Bounds& bounds);

// What one box of the selection is drawn around: a standalone entity, or a tree (null for the
// tree preview).
struct BoxTarget {
    world::EntityHandle* entity = nullptr;
    world::PlacedTree* tree = nullptr;
    int64_t treeMember = 0;
    int64_t row = 0, col = 0;
};

// One box per standalone entry and one per tree (all parts of the same tree give one box);
// entries with another treeMember give none.
std::vector<BoxTarget> SelectionBoxTargets(const Selection& selection);

using BoxLineSet = std::array<LineHandle*, BoxLineCount>;

class BoxLines {
public:
    explicit BoxLines(EditingEngine& engine) : engine_(engine) {}
    ~BoxLines() { Clear(); }
    BoxLines(const BoxLines&) = delete;
    BoxLines& operator=(const BoxLines&) = delete;

    void Draw(const Bounds& bounds);
    // Frees every line of every box.
    void Clear();
    const std::vector<BoxLineSet>& sets() const { return sets_; }

private:
    EditingEngine& engine_;
    std::vector<BoxLineSet> sets_;
};

}  // namespace orv::editing
