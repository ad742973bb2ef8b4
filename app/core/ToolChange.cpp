/*
 * Maps the chosen tool number to the panel it opens and to its placement preview. The preview kind
 * and index come from the tool entries for every tool, and the switch and range below decide the
 * panel.
 */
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
    // Tree-part tools are the only ones that get an object id. Any tool outside the named cases
    // and this range keeps the Empty panel, with only the preview set.
    if (currentTool >= tool::kFirstTreePart && currentTool <= tool::kLastTreePart) {
        p.panel = PanelKind::Object;
        p.objectId = preview.meshId;
        p.showObjectLife = true;
    }
    return p;
}

}  // namespace orv::app
