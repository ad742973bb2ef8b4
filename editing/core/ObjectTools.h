#pragma once

// The tools that work on objects: placing the preview of a placing tool, and the selection
// tool that picks an object or a tree up, carries it and puts it down or back.

#include <cstdint>
#include <functional>

#include "editing/core/ObjectEditor.h"
#include "editing/core/Tool.h"

namespace orv::editing {

// The tool tree item whose preview is placed; -1 for none.
struct PlaceParams {
    std::int64_t toolItem = -1;
};

class PlaceTool : public ToolWith<PlaceParams> {
public:
    explicit PlaceTool(ObjectEditor& objects) : objects_(objects) {}

    // The preview of the item; set its params first.
    void Activate() override { objects_.EnterTool(params_.toolItem); }
    void Deactivate() override { objects_.LeaveTool(); }
    ToolMode Mode() const override { return ToolMode::PlaceMode; }
    void Apply(const ToolStep& step) override;

private:
    ObjectEditor& objects_;
};

struct SelectParams {};

class SelectTool : public ToolWith<SelectParams> {
public:
    // The entity that the ray hits nearer than the distance, or null; the ground hides what
    // lies behind it.
    using EntityPick = std::function<world::EntityHandle*(const PointerRay& ray, double nearerThan)>;

    SelectTool(ObjectEditor& objects, EntityPick pick) : objects_(objects), pick_(std::move(pick)) {}

    void Deactivate() override { objects_.LeaveTool(); }
    ToolMode Mode() const override { return ToolMode::SelectMode; }
    void Apply(const ToolStep& step) override;

private:
    ObjectEditor& objects_;
    EntityPick pick_;
};

}  // namespace orv::editing
