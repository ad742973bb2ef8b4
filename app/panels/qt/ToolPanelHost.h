#pragma once

// The tool panel inside the panel container: rebuilt on every tool change, read every frame.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/language/LanguageTable.h"
#include "app/panels/core/ToolPanels.h"
#include "app/panels/qt/ControlBuilder.h"
#include "app/panels/qt/PreviewPixmaps.h"

namespace orv::app {

class ToolPanelHost {
public:
    // container: the page the panels are built on, owned by the main window; it is given the
    // height of its panel, and a tab panel takes the page's whole height. The language table
    // and the previews must outlive this object.
    ToolPanelHost(QWidget& container, const LanguageTable& language, const PreviewPixmaps& previews,
              GadgetCallback report);
    ~ToolPanelHost();
    ToolPanelHost(const ToolPanelHost&) = delete;
    ToolPanelHost& operator=(const ToolPanelHost&) = delete;

    // Each empties the container and builds one panel into it. A failure gives the message the
    // start-up check ends the program with.
    std::optional<FailureText> BuildEmptyPanel();
    std::optional<FailureText> BuildObjectPanel(bool withTreeFields, const ToolSettings& tools,
                                                const world::PlacedTree& tree, bool lifeEditable = true);
    std::optional<FailureText> BuildTerrainPanel(const ToolSettings& tools);
    std::optional<FailureText> BuildTexturePanel(const ToolSettings& tools);
    // The per-frame copy of the panel's values into tools for the current tool; gives the
    // parameters of the tool's call in this frame (CopyPanelValues).
    std::optional<editing::ToolParams> CopyInto(int currentTool, ToolSettings& tools);

    // The texture list was clicked: show the preview of its selection (0 or 1) in control 7.
    void ShowSelectedPreview();

    // A program-side change of a control (for example a spin's text), raising no event.
    bool SetValue(int controlId, std::int64_t value);
    std::optional<std::int64_t> Value(int controlId);

    QWidget& container() { return container_; }

private:
    std::optional<FailureText> Rebuild(const PanelDescription& panel);

    QWidget& container_;
    std::unique_ptr<QObject> tabFitter_;
    const LanguageTable& language_;
    const PreviewPixmaps& previews_;
    GadgetCallback report_;
};

}  // namespace orv::app
