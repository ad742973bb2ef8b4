#include "app/panels/qt/ToolPanelHost.h"

#include <QLabel>
#include <QPixmap>

#include "app/core/Identifiers.h"
#include "app/panels/core/PreviewImages.h"
#include "app/qt/Gadgets.h"

namespace orv::app {

ToolPanelHost::ToolPanelHost(QWidget& container, const LanguageTable& language, const PreviewPixmaps& previews,
                     GadgetCallback report)
    : container_(container), language_(language), previews_(previews), report_(std::move(report)) {}

std::optional<FailureText> ToolPanelHost::Rebuild(const PanelDescription& panel) {
    // Destroying the old controls outright: a tool change never comes from inside the panel,
    // so no control is deleted while one of its own signals runs.
    const QList<QWidget*> old = container_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : old) delete child;
    return BuildControls(container_, panel, language_, report_);
}

std::optional<FailureText> ToolPanelHost::BuildEmptyPanel() { return Rebuild(EmptyPanel()); }

std::optional<FailureText> ToolPanelHost::BuildObjectPanel(bool withTreeFields, const ToolSettings& tools,
                                                       const world::PlacedTree& tree, bool lifeEditable) {
    return Rebuild(ObjectPanel(withTreeFields, tools, tree, lifeEditable));
}

std::optional<FailureText> ToolPanelHost::BuildTerrainPanel(const ToolSettings& tools) {
    return Rebuild(TerrainPanel(tools));
}

std::optional<FailureText> ToolPanelHost::BuildTexturePanel(const ToolSettings& tools) {
    return Rebuild(TexturePanel(tools));
}

void ToolPanelHost::CopyInto(int currentTool, ToolSettings& tools) {
    CopyPanelValues(currentTool, [this](int id) { return ControlValue(container_, id); },
                    tools);
}

void ToolPanelHost::ShowSelectedPreview() {
    const std::optional<std::int64_t> selected = ControlValue(container_, gadget::kTextureList);
    auto* image = FindGadget<QLabel>(&container_, gadget::kTexturePreview);
    if (!selected || !image) return;
    if (*selected < 0 || *selected >= static_cast<std::int64_t>(kPreviewSources.size())) return;
    image->setPixmap(QPixmap::fromImage(previews_.Image(static_cast<int>(*selected))));
}

bool ToolPanelHost::SetValue(int controlId, std::int64_t value) {
    return SetControlValue(container_, controlId, value);
}

std::optional<std::int64_t> ToolPanelHost::Value(int controlId) { return ControlValue(container_, controlId); }

}  // namespace orv::app
