#include "editing/ogre/Editor.h"

#include "input/core/InputSystem.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace orv::editing {
namespace {

const char* StrokeLabel(ToolOperation op) {
    switch (op) {
        case ToolOperation::RaisePoint: return "raise point";
        case ToolOperation::LowerPoint: return "lower point";
        case ToolOperation::RaiseToLevel: return "raise";
        case ToolOperation::LowerToLevel: return "lower";
        case ToolOperation::SetLevel: return "level";
        case ToolOperation::SetNegativeLevel: return "negative level";
        case ToolOperation::Smooth: return "smooth";
        case ToolOperation::Paint: return "paint";
        default: return "edit";
    }
}

}  // namespace

Editor::Editor(world::World& world, const rules::RulesApi& rules, input::InputSystem& input,
               btDiscreteDynamicsWorld* physics, UndoStack& undo)
    : world_(world), input_(input), undo_(undo), terrain_(world, rules, physics) {}

Editor::~Editor() = default;

void Editor::ShowBrushOn(Ogre::SceneManager* scene) { ring_ = std::make_unique<BrushRing>(scene); }

void Editor::BeginFrame(const ToolFrame& frame) {
    frame_ = frame;
    heldThisFrame_ = false;
    input_.BeginToolFrame();
    ringAt_.reset();
    terrain_.Sync();
}

void Editor::Fensterauswertung(const input::KeyBindings& bindings, std::int8_t Modus, float a, float b,
                               std::int64_t c) {
    // A click between two frames counts as held in this one.
    const bool first = input_.HeldThisFrame(bindings.Aktion1.Code.load());
    const bool second = input_.HeldThisFrame(bindings.Aktion2.Code.load());
    const HeldAction action = ChooseAction(first, second);
    const ToolOperation op = OperationFor(Modus, action);
    if (IsTerrainOperation(op)) {
        // Another operation (the other action, another tool) is another stroke.
        if (strokeOp_ != ToolOperation::None && strokeOp_ != op) EndStroke();
        heldThisFrame_ = true;
    }

    const std::optional<Ogre::Ray> pointer = PointerRay();
    if (!pointer) return;
    const Ogre::Ray& ray = *pointer;
    const std::optional<TerrainHit> hit = PickTerrain(world_.grid, ray);
    if (!hit) return;
    if (Modus >= static_cast<std::int8_t>(ToolMode::PointHeightMode) &&
        Modus <= static_cast<std::int8_t>(ToolMode::PaintMode))
        ringAt_ = RingAt{Modus, a, *hit};

    switch (static_cast<ToolMode>(Modus)) {
        case ToolMode::PlaceMode:
            if (objects_) objects_->PlaceMode(*hit, ray, b == 1.0f, c, action);
            return;
        case ToolMode::SelectMode:
            if (objects_) objects_->SelectMode(*hit, ray, b == 1.0f, action);
            return;
        default:
            break;
    }
    if (!IsTerrainOperation(op)) return;
    if (strokeOp_ == ToolOperation::None) {
        strokeOp_ = op;
        terrain_.target().BeginStroke(StrokeLabel(op));
    }
    RunTerrainOperation(op, a, b, *hit);
}

std::optional<Ogre::Ray> Editor::PointerRay() const {
    const std::optional<ViewPoint> view = PointerInView(frame_.clientX, frame_.clientY, frame_.breite, frame_.hoehe);
    if (!view || !frame_.camera) return std::nullopt;
    return ViewRay(*frame_.camera, *view, frame_.devicePixelRatio);
}

std::optional<TerrainHit> Editor::PointerHit() const {
    const std::optional<Ogre::Ray> ray = PointerRay();
    if (!ray) return std::nullopt;
    return PickTerrain(world_.grid, *ray);
}

void Editor::RunTerrainOperation(ToolOperation op, float a, float b, const TerrainHit& hit) {
    TerrainTarget& target = terrain_.target();
    switch (op) {
        case ToolOperation::RaisePoint: SetPointHeight(target, hit.x, hit.y, hit.z, b); break;
        case ToolOperation::LowerPoint: SetPointHeight(target, hit.x, hit.y, hit.z, -b); break;
        case ToolOperation::RaiseToLevel:
            HeightBrush(target, HeightBrushMode::RaiseToLevel, a, b, hit.x, hit.y, hit.z);
            break;
        case ToolOperation::LowerToLevel:
            HeightBrush(target, HeightBrushMode::LowerToLevel, a, b, hit.x, hit.y, hit.z);
            break;
        case ToolOperation::SetLevel: HeightBrush(target, HeightBrushMode::SetLevel, a, b, hit.x, hit.y, hit.z); break;
        case ToolOperation::SetNegativeLevel:
            HeightBrush(target, HeightBrushMode::SetNegativeLevel, a, b, hit.x, hit.y, hit.z);
            break;
        case ToolOperation::Smooth: SmoothBrush(target, a, hit.x, hit.z, smoothQueue_); break;
        case ToolOperation::Paint: TextureBrush(target, frame_.textureLayer, a, hit.x, hit.z); break;
        default: break;
    }
}

void Editor::EndFrame() {
    if (strokeOp_ != ToolOperation::None && !heldThisFrame_) EndStroke();
    terrain_.ShowEdits();
    ShowRing();
}

void Editor::ShowRing() {
    if (!ring_) return;
    if (!ringAt_ || !frame_.camera) {
        ring_->Hide();
        return;
    }
    // Drawn on the heights as this frame's edits left them.
    const TerrainHit& hit = ringAt_->hit;
    const float halfWidth = BrushRing::HalfWidthAt(*frame_.camera, hit.x, hit.y, hit.z, frame_.devicePixelRatio);
    // The point marker is small enough to tell neighbouring points apart up close, and stays a
    // few pixels wide from afar; the band never eats more than half of a small disc's rim.
    constexpr float kMarkerRadius = 0.35f;
    const float markerRadius = std::max(kMarkerRadius, 3.0f * halfWidth);
    const float bandHalfWidth = ringAt_->modus == static_cast<std::int8_t>(ToolMode::PointHeightMode)
                                    ? halfWidth
                                    : std::min(halfWidth, ringAt_->radius * 0.25f);
    // Raised by about a pixel and a half: along a grazing view from afar, depth alone cannot
    // keep the band in front of the ground it lies on.
    const BrushOutline outline =
        ToolOutline(terrain_.target(), ringAt_->modus, ringAt_->radius, bandHalfWidth, markerRadius, hit.x, hit.z);
    ring_->Show(outline, halfWidth);
}

void Editor::EndStroke() {
    if (strokeOp_ == ToolOperation::None) return;
    const ToolOperation op = strokeOp_;
    strokeOp_ = ToolOperation::None;
    std::unique_ptr<Command> command = terrain_.target().EndStroke();
    terrain_.ShowEdits();
    terrain_.RefreshBodies();
    strokeTrace_.push_back(std::string("stroke ") + StrokeLabel(op) + (command ? "" : " unchanged"));
    if (command) undo_.Push(std::move(command));
}

void Editor::WorldClosing() {
    EndStroke();
    ringAt_.reset();
    if (ring_) ring_->Hide();
    terrain_.target().Reset(0);
}

std::vector<std::string> Editor::TakeStrokeTrace() { return std::exchange(strokeTrace_, {}); }

}  // namespace orv::editing
