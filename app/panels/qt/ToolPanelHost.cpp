/*
 * Keeps the tool panel in the container. Every Build call turns a ToolPanels description into
 * widgets through Rebuild, which deletes the old direct children, builds the new ones and sizes
 * the page to them. Values are read back through ControlValue by control id, for the per-frame
 * copy, the preview and single values. A TabFitter installed on the container refits any tab panel
 * whenever the container is resized.
 */
#include "app/panels/qt/ToolPanelHost.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <algorithm>

#include "app/core/Identifiers.h"
#include "app/panels/core/PreviewImages.h"
#include "app/qt/Gadgets.h"

namespace orv::app {

namespace {

constexpr int kPageBottomMargin = 10;

// A tab panel fills its page: as wide, and down to its bottom.
void FitTabs(QWidget& page) {
    for (QTabWidget* tabs : page.findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly)) {
        // The height is clamped at 0 for a tab panel placed below the page's bottom.
        tabs->setGeometry(0, tabs->y(), page.width(), std::max(page.height() - tabs->y(), 0));
    }
}

// The page never shrinks below its panel, so a taller panel scrolls.
void FitPageToPanel(QWidget& page) {
    int bottom = 0;
    for (const QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto* tabs = qobject_cast<const QTabWidget*>(child);
        // A tab panel counts with its minimum height rather than its current one, since FitTabs
        // stretches it. A tab panel at y 20 with a hint of 300 gives the page at least 330.
        bottom = std::max(bottom, child->y() + (tabs ? tabs->minimumSizeHint().height() : child->height()));
    }
    // A page with no children, or with all of them ending at 0, drops its minimum to 0.
    page.setMinimumHeight(bottom > 0 ? bottom + kPageBottomMargin : 0);
    FitTabs(page);
}

class TabFitter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) FitTabs(*static_cast<QWidget*>(watched));
        // Returning false lets the resize go on to the container itself.
        return false;
    }
};

}  // namespace

ToolPanelHost::ToolPanelHost(QWidget& container, const LanguageTable& language, const PreviewPixmaps& previews,
                     GadgetCallback report)
    : container_(container), tabFitter_(std::make_unique<TabFitter>()), language_(language), previews_(previews),
      report_(std::move(report)) {
    container_.installEventFilter(tabFitter_.get());
}

ToolPanelHost::~ToolPanelHost() = default;

std::optional<FailureText> ToolPanelHost::Rebuild(const PanelDescription& panel) {
    // Destroying the old controls outright: a tool change never comes from inside the panel,
    // so no control is deleted while one of its own signals runs.
    const QList<QWidget*> old = container_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Grandchildren go with their parents, so only direct children are deleted.
    for (QWidget* child : old) delete child;
    std::optional<FailureText> failure = BuildControls(container_, panel, language_, report_);
    // The page is sized to what was built even when building failed.
    FitPageToPanel(container_);
    return failure;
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

std::optional<editing::ToolParams> ToolPanelHost::CopyInto(int currentTool, ToolSettings& tools) {
    return CopyPanelValues(currentTool, [this](int id) { return ControlValue(container_, id); }, tools);
}

void ToolPanelHost::ShowSelectedPreview() {
    const std::optional<std::int64_t> selected = ControlValue(container_, gadget::kTextureList);
    auto* image = FindGadget<QLabel>(&container_, gadget::kTexturePreview);
    if (!selected || !image) return;
    // A selection outside the preview indices, including -1 for none, leaves the image as it was.
    if (*selected < 0 || *selected >= static_cast<std::int64_t>(kPreviewSources.size())) return;
    image->setPixmap(QPixmap::fromImage(previews_.Image(static_cast<int>(*selected))));
}

bool ToolPanelHost::SetValue(int controlId, std::int64_t value) {
    return SetControlValue(container_, controlId, value);
}

std::optional<std::int64_t> ToolPanelHost::Value(int controlId) { return ControlValue(container_, controlId); }

}  // namespace orv::app
