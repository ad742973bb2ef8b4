// Tree and object tables and the tile lookup. Pure functions over constants: an argument the
// tables do not hold yields 0.
#include "Tarnholm.h"

namespace {

struct PartRow {
    intptr_t identifier;
    intptr_t lifeMax;
    double offset[3];  // x, y (up), z of the part's entity inside its node
};

// The linden (tree type 4): root, trunk, leaves, branches 0-5.
constexpr PartRow kParts[] = {
    {17001, 48000, {0.000159, -0.01388, -0.000012}},
    {18001, 48000, {-0.10681, 3.63666, 0.0686}},
    {19001, 20000, {0.0, 0.0, 0.0}},
    {20001, 10000, {0.55352, 4.02562, 0.08274}},
    {21001, 10000, {-1.0404, 4.54782, 0.52051}},
    {22001, 10000, {0.03995, 4.7153, -1.10024}},
    {23001, 10000, {-0.50988, 5.43787, 0.74945}},
    {24001, 10000, {0.65168, 6.28459, 0.43568}},
    {25001, 10000, {-0.36331, 6.69309, -0.8261}},
};

constexpr intptr_t kPlayerStone = 0;
constexpr intptr_t kPlayerStoneLifeMax = 1;

constexpr intptr_t kLinden = 4;
constexpr intptr_t kLindenLifeMax = 82000;
constexpr intptr_t kLindenLifeTimeMax = 1500;
constexpr intptr_t kLindenRoot = 17001;
constexpr intptr_t kLindenTrunk = 18001;
constexpr intptr_t kLindenLeaves = 19001;
constexpr intptr_t kLindenBranches[] = {20001, 21001, 22001, 23001, 24001, 25001};
constexpr intptr_t kLindenBranchCount = sizeof kLindenBranches / sizeof kLindenBranches[0];

// Values of ReturnMeshID's part argument.
constexpr intptr_t kPartBranch = 0;
constexpr intptr_t kPartRoot = 1;
constexpr intptr_t kPartTrunk = 2;
constexpr intptr_t kPartLeaves = 3;

constexpr int kAxisCount = 3;

const PartRow* FindPart(intptr_t identifier) {
    for (const PartRow& row : kParts) {
        if (row.identifier == identifier) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" TARNHOLM_API double TARNHOLM_CALL GetUrPosition(intptr_t identifier, int8_t axis) {
    const PartRow* part = FindPart(identifier);
    if (part == nullptr || axis < 0 || axis >= kAxisCount) {
        return 0.0;
    }
    return part->offset[axis];
}

extern "C" TARNHOLM_API intptr_t TARNHOLM_CALL ObjektLebenMax(intptr_t identifier) {
    if (identifier == kPlayerStone) {
        return kPlayerStoneLifeMax;
    }
    const PartRow* part = FindPart(identifier);
    return part != nullptr ? part->lifeMax : 0;
}

extern "C" TARNHOLM_API intptr_t TARNHOLM_CALL ReturnMeshID(intptr_t treeType, intptr_t part, intptr_t branch) {
    if (treeType != kLinden) {
        return 0;
    }
    switch (part) {
    case kPartRoot:
        return kLindenRoot;
    case kPartTrunk:
        return kLindenTrunk;
    case kPartLeaves:
        return kLindenLeaves;
    case kPartBranch:
        return branch >= 0 && branch < kLindenBranchCount ? kLindenBranches[branch] : 0;
    default:
        return 0;
    }
}

extern "C" TARNHOLM_API intptr_t TARNHOLM_CALL TerrainTile(float coordinate, intptr_t tileCount, intptr_t tileSize) {
    // Without a tile there is no index to give; n - 1 would be negative and index out of range.
    if (tileCount < 1 || tileSize < 1) {
        return 0;
    }
    // In double: count * size may not fit a 32-bit integer, and the quotient of a float by an
    // integer truncates exactly there.
    const double c = coordinate;
    if (!(c >= 0.0)) {  // negative or NaN
        return 0;
    }
    const double end = static_cast<double>(tileCount) * static_cast<double>(tileSize);
    if (c >= end) {
        return tileCount - 1;
    }
    return static_cast<intptr_t>(c / static_cast<double>(tileSize));
}

extern "C" TARNHOLM_API intptr_t TARNHOLM_CALL BaumLebenMax(intptr_t treeType) {
    return treeType == kLinden ? kLindenLifeMax : 0;
}

extern "C" TARNHOLM_API intptr_t TARNHOLM_CALL BaumLebenZeitMax(intptr_t treeType) {
    return treeType == kLinden ? kLindenLifeTimeMax : 0;
}
