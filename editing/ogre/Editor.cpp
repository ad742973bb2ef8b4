#include "editing/ogre/Editor.h"

#include <OgreRay.h>

#include "editing/ogre/EntityPick.h"
#include "input/core/InputSystem.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace orv::editing {
namespace {

Vec3 ToVec3(const Ogre::Vector3& v) { return {v.x, v.y, v.z}; }

Ogre::Vector3 ToOgre(const Vec3& v) {
    return {static_cast<Ogre::Real>(v.x), static_cast<Ogre::Real>(v.y), static_cast<Ogre::Real>(v.z)};
}

template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};

// The tool, its parameters set; null while the object tools are not there.
template <typename Params>
Tool* Take(ToolWith<Params>* tool, const Params& params) {
    if (tool) tool->Set(params);
    return tool;
}

}  // namespace

Editor::Editor(WorldDocument& document, const rules::RulesApi& rules, input::InputSystem& input,
               btDiscreteDynamicsWorld* physics)
    : document_(document),
      input_(input),
      terrain_(document, rules, physics),
      brush_(terrain_.target()),
      paint_(terrain_.target()),
      strokes_([this](ToolOperation op, std::unique_ptr<Command> command) { StrokeEnded(op, std::move(command)); }) {}

Editor::~Editor() = default;

void Editor::SetObjectTools(ObjectEditor& objects, EntityPicker& picker, const Ogre::SceneNode* cursor) {
    place_ = std::make_unique<PlaceTool>(objects);
    select_ = std::make_unique<SelectTool>(objects, [&picker, cursor](const PointerRay& ray, double nearerThan) {
        const Ogre::Ray ogreRay(ToOgre(ray.origin), ToOgre(ray.direction));
        return reinterpret_cast<world::EntityHandle*>(
            picker.Pick(ogreRay, cursor, static_cast<Ogre::Real>(nearerThan)));
    });
}

void Editor::ShowBrushOn(Ogre::SceneManager* scene) { ring_ = std::make_unique<BrushRing>(scene); }

void Editor::LeaveTool() {
    EndStroke();
    if (active_) active_->Deactivate();
    active_ = nullptr;
}

void Editor::EnterTool(std::int64_t currentTool) {
    switch (KindOfTool(currentTool)) {
        case ToolKind::Select: active_ = select_.get(); break;
        case ToolKind::TerrainBrush: active_ = &brush_; break;
        case ToolKind::Paint: active_ = &paint_; break;
        case ToolKind::Place:
            if (place_) place_->Set(PlaceParams{currentTool});
            active_ = place_.get();
            break;
        case ToolKind::None: active_ = nullptr; break;
    }
    if (active_) active_->Activate();
}

void Editor::BeginFrame(const ToolFrame& frame) {
    frame_ = frame;
    pointerHit_.reset();
    strokes_.BeginFrame();
    input_.BeginToolFrame();
    ringAt_.reset();
    terrain_.Sync();
}

Tool* Editor::ToolTaking(const ToolParams& params) {
    return std::visit(Overloaded{[this](const SelectParams& p) { return Take(select_.get(), p); },
                                 [this](const BrushParams& p) { return Take(&brush_, p); },
                                 [this](const PaintParams& p) { return Take(&paint_, p); },
                                 [this](const PlaceParams& p) { return Take(place_.get(), p); }},
                      params);
}

void Editor::Fensterauswertung(const input::KeyBindings& bindings, const ToolParams& params) {
    Tool* tool = ToolTaking(params);
    if (!tool) return;
    // A click between two frames counts as held in this one.
    const bool first = input_.HeldThisFrame(bindings.Aktion1.Code.load());
    const bool second = input_.HeldThisFrame(bindings.Aktion2.Code.load());
    const HeldAction action = ChooseAction(first, second);
    const ToolOperation op = strokes_.Hold(*tool, action);

    const std::optional<Ogre::Ray> pointer = RayUnderPointer();
    if (!pointer) return;
    const Ogre::Ray& ray = *pointer;
    const std::optional<TerrainHit> hit = PointerHit();
    if (!hit) return;
    if (HasRing(tool->Mode())) ringAt_ = RingAt{tool->Mode(), tool->RingRadius(), *hit};
    const ToolStep step{*hit, {ToVec3(ray.getOrigin()), ToVec3(ray.getDirection())}, action, frame_.actionPressed, op};
    strokes_.Apply(*tool, step);
}

std::optional<Ogre::Ray> Editor::RayUnderPointer() const {
    const std::optional<ViewPoint> view = PointerInView(frame_.clientX, frame_.clientY, frame_.breite, frame_.hoehe);
    if (!view || !frame_.camera) return std::nullopt;
    return ViewRay(*frame_.camera, *view, frame_.devicePixelRatio);
}

std::optional<TerrainHit> Editor::PointerHit() const {
    // Every loaded tile is tried for the nearest hit: once a frame is enough, as the status line
    // and the tools ask along the same ray before the frame's edit.
    if (!pointerHit_) {
        const std::optional<Ogre::Ray> ray = RayUnderPointer();
        pointerHit_ = ray ? PickTerrain(document_.world().grid, *ray) : std::nullopt;
    }
    return *pointerHit_;
}

void Editor::EndFrame() {
    strokes_.EndFrame();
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
    const float bandHalfWidth =
        ringAt_->mode == ToolMode::PointHeightMode ? halfWidth : std::min(halfWidth, ringAt_->radius * 0.25f);
    // Raised by about a pixel and a half: along a grazing view from afar, depth alone cannot
    // keep the band in front of the ground it lies on.
    const BrushOutline outline =
        ToolOutline(terrain_.target(), ringAt_->mode, ringAt_->radius, bandHalfWidth, markerRadius, hit.x, hit.z);
    ring_->Show(outline, halfWidth);
}

void Editor::EndStroke() { strokes_.EndStroke(); }

void Editor::StrokeEnded(ToolOperation op, std::unique_ptr<Command> command) {
    terrain_.ShowEdits();
    terrain_.RefreshBodies();
    strokeTrace_.push_back(std::string("stroke ") + StrokeLabel(op) + (command ? "" : " unchanged"));
    if (command) document_.undo().Push(std::move(command));
}

void Editor::WorldClosing() {
    EndStroke();
    ringAt_.reset();
    if (ring_) ring_->Hide();
    terrain_.target().Reset(0);
}

std::vector<std::string> Editor::TakeStrokeTrace() { return std::exchange(strokeTrace_, {}); }

}  // namespace orv::editing
