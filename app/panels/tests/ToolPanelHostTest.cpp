/*
 * Drives ToolPanelHost on a shown container under a real QApplication. Each test builds a panel,
 * checks its widgets, texts, parents and geometry, and edits controls as a user would. It then
 * pumps the queued events and checks what was reported and what CopyInto, StoreTreeLife and
 * ShowSelectedPreview take from the panel. The last test checks PreviewPixmaps failures on their
 * own.
 */
#include "app/panels/qt/ToolPanelHost.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <png.h>

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "app/core/Identifiers.h"
#include "app/panels/core/PreviewImages.h"
#include "support/QtApplication.h"
#include "app/qt/Gadgets.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

namespace g = gadget;
using Event = std::pair<int, EventKind>;

void WriteSolidPng(const std::filesystem::path& file, int side, unsigned char r, unsigned char gr, unsigned char b) {
    std::vector<unsigned char> pixels;
    // One RGB triple per pixel, side × side pixels of a single colour.
    for (int i = 0; i < side * side; ++i) pixels.insert(pixels.end(), {r, gr, b});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = static_cast<png_uint_32>(side);
    image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr));
}

class ToolPanelHostTest : public ::testing::Test {
protected:
    ToolPanelHostTest() {
        // Each entry reads E plus its index, so a shown text tells which entry was resolved.
        for (std::size_t i = 0; i < language.size(); ++i) language[i] = "E" + std::to_string(i);
        container.setGeometry(0, 0, 200, 440);
        container.show();
    }

    template <typename T>
    T* Find(int id) { return FindGadget<T>(&container, id); }

    LanguageTable language;
    PreviewPixmaps previews;
    QWidget container;
    std::vector<Event> events;
    // The host is declared after the language table, previews and container it refers to, so they
    // are built before it and destroyed after it. The callback records each reported event.
    ToolPanelHost host{container, language, previews, [this](int id, EventKind kind) { events.push_back({id, kind}); }};
    ToolSettings tools;
    world::PlacedTree tree;
};

TEST_F(ToolPanelHostTest, TerrainPanelCopiesTheSelectedTabAndKeepsTypedValues) {
    tools.brushes[1].radius = 20;
    // An empty optional means success, so ASSERT_FALSE demands no failure text.
    ASSERT_FALSE(host.BuildTerrainPanel(tools));
    auto* tabs = Find<QTabWidget>(g::kTerrainTabs);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(1), "E12");
    EXPECT_EQ(Find<QLabel>(g::kRaiseLowerRadiusLabel)->text(), "E13:");
    EXPECT_EQ(Find<QSpinBox>(g::kRaiseLowerRadiusSpin)->value(), 20);
    // A tab's spins live on that tab's page widget.
    EXPECT_EQ(Find<QSpinBox>(g::kRaiseLowerRadiusSpin)->parentWidget(), tabs->widget(1));
    // The zero start values lie below the range; the spin shows its minimum.
    EXPECT_EQ(Find<QSpinBox>(g::kPointStepSpin)->value(), 1);
    // Pumping would deliver any queued report; none was posted, because start values are set
    // before the connections.
    test::PumpEvents();
    EXPECT_TRUE(events.empty()) << "building raises no events";

    tabs->setCurrentIndex(1);
    auto* radius = Find<QSpinBox>(g::kRaiseLowerRadiusSpin);
    radius->setFocus();
    radius->selectAll();
    // Typing replaces the selected text, as a user entering a value does.
    QTest::keyClicks(radius, "345");
    Find<QSpinBox>(g::kRaiseLowerValueSpin)->setValue(6);
    // CopyInto reads the widgets directly, so no events need pumping first.
    host.CopyInto(tool::kTerrain, tools);
    EXPECT_EQ(tools.brushes[1].radius, 345);
    EXPECT_EQ(tools.brushes[1].value, 6);
    EXPECT_EQ(tools.brushes[0].value, 0) << "only the selected tab is copied";

    tabs->setCurrentIndex(2);
    Find<QSpinBox>(g::kSetLevelRadiusSpin)->setValue(70);
    host.CopyInto(tool::kTerrain, tools);
    EXPECT_EQ(tools.brushes[2].radius, 70);
    tabs->setCurrentIndex(1);
    // Switching pages keeps each page's spins as they were.
    EXPECT_EQ(Find<QSpinBox>(g::kRaiseLowerRadiusSpin)->value(), 345);
    EXPECT_EQ(tools.brushes[1].radius, 345);

    test::PumpEvents();
    // The typing was reported as a Change of that spin.
    EXPECT_NE(std::find(events.begin(), events.end(), Event{g::kRaiseLowerRadiusSpin, EventKind::Change}),
              events.end());

    // Built again for the same values: the panel shows what was copied last.
    ASSERT_FALSE(host.BuildTerrainPanel(tools));
    EXPECT_EQ(Find<QSpinBox>(g::kRaiseLowerRadiusSpin)->value(), 345);
    // The rebuilt tab panel opens on the first page, while its spins show the copied values.
    EXPECT_EQ(Find<QTabWidget>(g::kTerrainTabs)->currentIndex(), 0);
}

TEST_F(ToolPanelHostTest, ObjectPanelWithAndWithoutTreeFields) {
    tree.life = tree.lifeMax = 500;
    tree.lifeTime = 7;
    tree.lifeTimeMax = 90;
    ASSERT_FALSE(host.BuildObjectPanel(true, tools, tree));
    EXPECT_TRUE(Find<QRadioButton>(g::kOption1)->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(g::kOption0)->isChecked());
    EXPECT_EQ(Find<QSpinBox>(g::kLifeSpin)->value(), 500);
    EXPECT_EQ(Find<QSpinBox>(g::kLifeMaxSpin)->value(), 500);
    EXPECT_FALSE(Find<QSpinBox>(g::kLifeMaxSpin)->isEnabled());
    EXPECT_FALSE(Find<QSpinBox>(g::kLifeTimeMaxSpin)->isEnabled());
    EXPECT_TRUE(Find<QSpinBox>(g::kLifeTimeSpin)->isEnabled());
    EXPECT_EQ(Find<QSpinBox>(g::kLifeTimeSpin)->geometry(), QRect(80, 250, 80, 40));
    EXPECT_EQ(Find<QSpinBox>(g::kLifeSpin)->maximum(), 1000000);

    Find<QSpinBox>(g::kLifeSpin)->setValue(321);
    test::PumpEvents();
    // A program call of setValue on a connected spin reports exactly one Change.
    ASSERT_EQ(events, (std::vector<Event>{{g::kLifeSpin, EventKind::Change}}));
    // Handling such an event means reading the reported control's value and letting StoreTreeLife
    // write it into the template.
    EXPECT_TRUE(StoreTreeLife(events[0].first, *host.Value(events[0].first), tree));
    EXPECT_EQ(tree.life, 321);

    // A tree part after the whole tree: the life time rows are gone, the part's life shown.
    ASSERT_FALSE(host.BuildObjectPanel(false, tools, tree));
    EXPECT_EQ(Find<QSpinBox>(g::kLifeTimeSpin), nullptr);
    EXPECT_EQ(Find<QSpinBox>(g::kLifeTimeMaxSpin), nullptr);
    EXPECT_EQ(Find<QLabel>(g::kLifeTimeLabel), nullptr);
    EXPECT_TRUE(host.SetValue(g::kLifeMaxSpin, 2500));
    // SetValue blocks signals, so copying the maximum into the life spin posts nothing.
    EXPECT_TRUE(host.SetValue(g::kLifeSpin, *host.Value(g::kLifeMaxSpin)));
    EXPECT_EQ(Find<QSpinBox>(g::kLifeSpin)->value(), 2500);
    test::PumpEvents();
    EXPECT_EQ(events.size(), 1u) << "a value the program sets raises no event";

    ASSERT_FALSE(host.BuildEmptyPanel());
    // The empty panel leaves no widget at any depth in the container.
    EXPECT_TRUE(container.findChildren<QWidget*>().isEmpty());
}

TEST_F(ToolPanelHostTest, TextureListClickShowsThePreviewAndPaintsThatLayer) {
    test::TempDir dir;
    WriteSolidPng(dir / "Gras_0.png", 64, 30, 160, 40);
    // The second image is larger than the preview and the first is smaller, so scaling is
    // exercised in both directions.
    WriteSolidPng(dir / "Steinstrasse_0_1.png", 300, 120, 120, 130);
    ASSERT_FALSE(previews.Load(dir.path().string()));

    tools.paint.radius = 15;
    ASSERT_FALSE(host.BuildTexturePanel(tools));
    auto* list = Find<QListWidget>(g::kTextureList);
    auto* image = Find<QLabel>(g::kTexturePreview);
    ASSERT_TRUE(list && image);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "E110");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(image->pixmap().isNull()) << "empty until an item is clicked";

    const QRect second = list->visualItemRect(list->item(1));
    // A click on the second row both moves the selection and clicks an item, so it reports Change
    // and LeftClick.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    test::PumpEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), Event{g::kTextureList, EventKind::Change}), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), Event{g::kTextureList, EventKind::LeftClick}), events.end());

    // Called directly here, the preview takes the selected row 1.
    host.ShowSelectedPreview();
    const QImage shown = image->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(180, 180));
    // The centre of the smoothly scaled solid image keeps its colour.
    EXPECT_EQ(QColor(shown.pixel(90, 90)), QColor(120, 120, 130));

    host.CopyInto(tool::kTexture, tools);
    // The list's selection becomes the paint layer, and the radius keeps its value.
    EXPECT_EQ(tools.paint.layer, 1);
    EXPECT_EQ(tools.paint.radius, 15);
}

TEST(PreviewPixmaps, EachMissingOrBrokenImageNamesItself) {
    test::TempDir dir;
    PreviewPixmaps previews;
    // In an empty folder the first image is the one reported missing.
    EXPECT_EQ(previews.Load(dir.path().string()), PreviewLoadFailure(0));
    WriteSolidPng(dir / "Gras_0.png", 8, 1, 2, 3);
    test::WriteFile(dir / "Steinstrasse_0_1.png", "not a png");
    EXPECT_EQ(previews.Load(dir.path().string()), PreviewLoadFailure(1));
    // The first image stays loaded after the second fails.
    EXPECT_EQ(previews.Image(0).size(), QSize(180, 180));
}

}  // namespace
}  // namespace orv::app
