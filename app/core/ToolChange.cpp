#include "app/core/ToolChange.h"

#include "app/core/Identifiers.h"

namespace orv::app {

ToolPanel ToolPanelFor(int currentTool) {
    ToolPanel p;
    const editing::ToolPreview preview = editing::PreviewOfTool(currentTool);
    p.preview = preview.kind;
    p.previewIndex = preview.objectKind;
    switch (currentTool) {
        case tool::kSelection:
            p.panel = PanelKind::Object;
            p.treeFields = true;
            return p;
        case tool::kTerrain: p.panel = PanelKind::Terrain; return p;
        case tool::kTexture: p.panel = PanelKind::Texture; return p;
        case tool::kWholeTree:
            p.panel = PanelKind::Object;
            p.treeFields = true;
            p.treeValues = true;
            return p;
        default: break;
    }
    if (currentTool >= tool::kFirstTreePart && currentTool <= tool::kLastTreePart) {
        p.panel = PanelKind::Object;
        p.objectId = preview.meshId;
        p.showObjectLife = true;
    }
    return p;
}

bool ToolCallFor(int currentTool, const ToolInputs& in, ToolCall& call) {
    switch (currentTool) {
        case tool::kSelection: call = {6, 0, in.actionPressed ? 1.0f : 0.0f, 0}; return true;
        case tool::kTexture: call = {4, in.spin9, 0, 0}; return true;
        case tool::kTerrain:
            switch (in.terrainTab) {
                case terrain_tab::kPoint: call = {0, 0, in.spin11, 0}; return true;
                case terrain_tab::kRaiseLower: call = {1, in.spin13, in.spin15, 0}; return true;
                case terrain_tab::kSetLevel: call = {2, in.spin17, in.spin19, 0}; return true;
                case terrain_tab::kSmooth: call = {3, in.spin21, 0, 0}; return true;
                default: return false;
            }
        default: return false;
    }
}

}  // namespace orv::app
