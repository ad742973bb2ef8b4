/*
 * Builds the nine meshes of the linden from tubes, discs and leaf cards, each designed in the
 * tree's frame around one shared leaning trunk axis and then shifted by minus its offset. CourseOf
 * derives each branch's path and twig from that branch's offset, and BuildLeaves reuses the same
 * courses so that leaf clusters sit on the branches. The crown's clusters come from a Random with
 * a fixed seed, so every run gives the same leaves.
 */
#include "Linden.h"

#include "AssetNames.h"
#include "Noise.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace orv::assetgen {

namespace {

// Shared by the root flare and the trunk, so both bark tubes use the same side count and texture
// scaling.
constexpr int BarkSides = 10;
constexpr double BarkURepeat = 2.0;
constexpr double BarkVPerUnit = 0.5;
// Height of the sawn top, where the trunk radius is 0.36 - 0.03 * 7.4 = 0.138.
constexpr double TrunkTop = 7.4;

// Trunk radius at height y of the tree frame; branches start inside it.
double TrunkRadius(double y) { return 0.36 - 0.03 * y; }

// The trunk's axis, leaning a little, in the tree's frame.
Vec3 TrunkAxis(double y) { return {0.04 * std::sin(y * 0.7), y, 0.03 * std::sin(y * 0.5 + 1.0)}; }

MeshData BuildRoot() {
    MeshData mesh;
    SubMesh& bark = mesh.For(material::LindenBark);
    // The flare at the foot of the trunk, reaching a little into the ground.
    std::vector<Vec3> path;
    std::vector<double> radii;
    // The flare term 0.28 * exp(-2.6 * (y + 0.25)) adds 0.28 at y = -0.25 and only about 0.008 at
    // y = 1.1, so the flare narrows to nearly the trunk's own radius.
    for (double y : {-0.25, 0.0, 0.2, 0.45, 0.75, 1.1}) {
        path.push_back(TrunkAxis(y));
        radii.push_back(TrunkRadius(y) + 0.28 * std::exp(-2.6 * (y + 0.25)));
    }
    AddTube(bark, path, radii, BarkSides, BarkURepeat, BarkVPerUnit);
    // Buttress roots running out and down into the soil.
    for (int i = 0; i < 5; ++i) {
        // Five roots a fifth of a turn apart, each shifted by up to 0.3 of a slot by the sine so
        // that the ring looks uneven.
        const double a = 2.0 * std::numbers::pi * (i + 0.3 * std::sin(i * 2.1)) / 5.0;
        const Vec3 d{std::cos(a), 0, std::sin(a)};
        // Reach runs between 0.85 and 1.35 from the axis.
        const double reach = 1.1 + 0.25 * std::sin(i * 1.7);
        AddTube(bark,
                {Vec3{0, 0.55, 0} + d * 0.15, Vec3{0, 0.2, 0} + d * 0.55, Vec3{0, -0.02, 0} + d * (reach * 0.8),
                 Vec3{0, -0.2, 0} + d * reach},
                {0.2, 0.14, 0.08, 0.03}, 6, 1.0, BarkVPerUnit);
    }
    return mesh;
}

MeshData BuildTrunk() {
    MeshData mesh;
    std::vector<Vec3> path;
    std::vector<double> radii;
    // Samples every 0.9 from -0.2 while below TrunkTop, giving 9 rings, the last at 7.0, before
    // the top itself is added as the final ring.
    for (double y = -0.2; y < TrunkTop; y += 0.9) {
        path.push_back(TrunkAxis(y));
        radii.push_back(TrunkRadius(y));
    }
    path.push_back(TrunkAxis(TrunkTop));
    radii.push_back(TrunkRadius(TrunkTop));
    AddTube(mesh.For(material::LindenBark), path, radii, BarkSides, BarkURepeat, BarkVPerUnit);
    // The sawn top shows its year rings.
    AddDisc(mesh.For(material::WoodEnd), TrunkAxis(TrunkTop), {0, 1, 0}, TrunkRadius(TrunkTop), BarkSides);
    return mesh;
}

// The course of branch k in the tree frame: from inside the trunk out through its offset point,
// rising toward the crown. The twig forks off at the middle point.
struct BranchCourse {
    std::vector<Vec3> path;
    std::vector<double> radii;
    std::vector<Vec3> twig;
    std::vector<double> twigRadii;
};

BranchCourse CourseOf(const LindenOffsets& offsets, int k) {
    // Branch k's offset is entry 3 + k, after root, trunk and leaves.
    const Vec3 o = offsets[3 + k];
    // Out is the offset's horizontal direction; an offset with x = z = 0 normalises to (0, 1, 0),
    // and across then becomes zero.
    const Vec3 out = Vec3{o.x, 0, o.z}.Normalised();
    const Vec3 across = Vec3{0, 1, 0}.Cross(out);
    const double reach = Vec3{o.x, 0, o.z}.Length();
    const double base = 0.7 * TrunkRadius(o.y);
    // Even branches bend to one side and odd ones to the other, by 0.35 at the fourth path point.
    const double bend = (k % 2 == 0 ? 1.0 : -1.0) * 0.35;
    BranchCourse c;
    // The branch starts on the trunk axis, 0.45 of its reach plus 0.1 below its offset height, so
    // that its start lies inside the trunk.
    const Vec3 start = TrunkAxis(o.y - 0.45 * reach - 0.1);
    c.path = {start, o, o + out * 1.1 + Vec3{0, 0.7, 0} + across * (bend * 0.5),
              o + out * 2.1 + Vec3{0, 1.6, 0} + across * bend, o + out * 2.7 + Vec3{0, 2.3, 0} + across * (bend * 0.6)};
    c.radii = {base, base * 0.8, base * 0.55, base * 0.3, 0.03};
    const Vec3 fork = c.path[2];
    // The twig leans away from the bend: against across when bend is positive, with across when it
    // is negative.
    const Vec3 twigOut = (out + across * (bend > 0 ? -1.2 : 1.2)).Normalised();
    c.twig = {fork - out * 0.1, fork + twigOut * 0.7 + Vec3{0, 0.5, 0}, fork + twigOut * 1.4 + Vec3{0, 1.1, 0}};
    c.twigRadii = {base * 0.4, base * 0.25, 0.02};
    return c;
}

MeshData BuildBranch(const LindenOffsets& offsets, int k) {
    MeshData mesh;
    const BranchCourse c = CourseOf(offsets, k);
    SubMesh& bark = mesh.For(material::LindenBark);
    AddTube(bark, c.path, c.radii, 7, 1.0, BarkVPerUnit);
    AddTube(bark, c.twig, c.twigRadii, 5, 1.0, BarkVPerUnit);
    return mesh;
}

// Crossed cards of leaf clusters along the outer branches and through an egg-shaped crown.
MeshData BuildLeaves(const LindenOffsets& offsets) {
    MeshData mesh;
    SubMesh& leaves = mesh.For(material::LindenLeaves);
    const Vec3 crownCentre{0, 6.9, 0};
    const Vec3 crownRadii{3.3, 2.5, 3.3};
    Random random(91);
    auto addCluster = [&](const Vec3& at, double half) {
        const Vec3 rel = at - crownCentre;
        // The normal follows the crown ellipsoid's gradient at the cluster, so the cards are lit
        // like the crown's surface and not like their own flat faces.
        const Vec3 shading =
            Vec3{rel.x / (crownRadii.x * crownRadii.x), rel.y / (crownRadii.y * crownRadii.y),
                 rel.z / (crownRadii.z * crownRadii.z)}.Normalised();
        const double yaw = random.Range(0.0, std::numbers::pi);
        const double tilt = random.Range(-0.5, 0.5);
        const Vec3 right{std::cos(yaw), 0, std::sin(yaw)};
        // Tilts the vertical toward the horizontal perpendicular of right; up stays a unit vector
        // perpendicular to right for any yaw and tilt.
        const Vec3 up = Vec3{0, std::cos(tilt), 0} + Vec3{-right.z, 0, right.x} * std::sin(tilt);
        const Vec3 depth = right.Cross(up);
        AddCard(leaves, at, right, up, half, shading);
        AddCard(leaves, at, depth, up, half, shading);
        // Three mutually perpendicular cards give each cluster volume from any direction; the flat
        // one is 0.9 the size.
        AddCard(leaves, at, right, depth, half * 0.9, shading);
    };
    for (int k = 0; k < 6; ++k) {
        const BranchCourse c = CourseOf(offsets, k);
        // Starts at the second path point, because the first lies inside the trunk.
        for (std::size_t i = 1; i < c.path.size(); ++i) addCluster(c.path[i] + Vec3{0, 0.2, 0}, 0.75);
        for (const Vec3& p : {c.twig[1], c.twig[2]}) addCluster(p + Vec3{0, 0.15, 0}, 0.7);
    }
    // Fill the crown, denser toward its surface where it is seen.
    for (int i = 0; i < 70; ++i) {
        const double yaw = random.Range(0.0, 2.0 * std::numbers::pi);
        const double h = random.Range(-0.75, 1.0);
        // h from -0.75 to 1 leaves out the crown's underside; ring is the unit sphere's radius at
        // height h.
        const double ring = std::sqrt(1.0 - h * h);
        // Depth runs from 0.7 to 1.0, and the square root skews it toward 1, so more clusters sit
        // near the surface.
        const double depth = 0.7 + 0.3 * std::sqrt(random.Next01());
        const Vec3 at = crownCentre + Vec3{crownRadii.x * ring * std::cos(yaw), crownRadii.y * h,
                                           crownRadii.z * ring * std::sin(yaw)} * depth;
        addCluster(at, random.Range(0.65, 0.9));
    }
    return mesh;
}

LindenPart Place(const char* file, const Vec3& offset, MeshData mesh) {
    // Once the editor places the entity at this offset, the mesh lands where it was designed in
    // the tree's frame.
    mesh.Translate(offset * -1.0);
    return {file, offset, std::move(mesh)};
}

}  // namespace

std::vector<LindenPart> BuildLinden(const LindenOffsets& offsets) {
    std::vector<LindenPart> parts;
    parts.push_back(Place(mesh::Root, offsets[0], BuildRoot()));
    parts.push_back(Place(mesh::Trunk, offsets[1], BuildTrunk()));
    parts.push_back(Place(mesh::Leaves, offsets[2], BuildLeaves(offsets)));
    for (int k = 0; k < 6; ++k)
        parts.push_back(Place(mesh::Branches[k], offsets[3 + k], BuildBranch(offsets, k)));
    return parts;
}

}  // namespace orv::assetgen
