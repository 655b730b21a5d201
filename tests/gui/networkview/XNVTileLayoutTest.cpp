#include "gui/support/XTileTestSupport.h"
#include "support/TestEnvironment.h"

#include "foundation/lookandfeel/XLookAndFeel.h"

#include "gui/networkview/XNetworkViewPanel.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"

using namespace HVTest;

// The tiles of both families as the network view lays them out, with the longest model texts
// of the shipped catalogue, the "No Data" badge, the sampling-rate badge and the mute indicator
// shown: no badge, button or indicator may stand on a text, every text stays inside the tile's
// body, and a model text is drawn whole (wrapped, shrunk a little at most), never cut. Each
// tile is kept as a picture (build/artefacts/tile-*.png).

namespace
{
    void xsavePicture (const juce::Image& image, const juce::String& name)
    {
        auto file = XgetArtefactFolder().getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }

    /** Every model text of the device catalogue, the widest (at the tile's font) first. */
    juce::StringArray xcatalogueModelTexts()
    {
        XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
        XDefinitionLibraryManager::XcleanupLibraries();
        EXPECT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

        juce::StringArray texts;
        auto& catalogue = XDefinitionLibraryManager::C_Singleton;

        for (auto* library : { static_cast<XObjectDefinitionLibrary*> (&catalogue.virentolDeviceLibrary),
                               static_cast<XObjectDefinitionLibrary*> (&catalogue.devoziDeviceLibrary) })
            for (auto id : library->XgetDefinitionIDList())
                if (auto* definition = library->XgetDefinition (id); definition != nullptr && definition->description.isNotEmpty())
                    texts.addIfNotAlreadyThere (definition->description);

        XDefinitionLibraryManager::XcleanupLibraries();
        XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
        XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);

        const juce::Font large (XLookAndFeel::C_fontSizeLarge);
        std::stable_sort (texts.begin(), texts.end(), [&large] (const juce::String& a, const juce::String& b)
                          { return large.getStringWidthFloat (a) > large.getStringWidthFloat (b); });
        return texts;
    }

    /** A tile of that family showing the model text, online, with "No Data", the sampling-rate
        badge and the mute indicator up. */
    struct XBusyTile
    {
        XBusyTile (int networkViewID, bool devozi, const juce::String& modelText) : rig (networkViewID, devozi)
        {
            rig.definition.description = modelText;
            rig.identity().version = "3.12.0.7";
            rig.identity().statusFlag = 0x1000 | 0x4;
            rig.setOnline (true);
            tile = XmakeTile (*rig.device);

            if (tile == nullptr)
                return;

            tile->XdeviceReadyStatusChangedHandler (rig.device.get(), QueltaDeviceReadyNoConfiguration);
            tile->XdeviceStatusFlagChangedHandler (rig.device.get());
            tile->XrefreshGUIObject();
            tile->xupdateUIButtonState();
            picture = tile->createComponentSnapshot (tile->getLocalBounds(), true, 1.0f);   // paints: the text top is set
        }

        XTileDevice rig;
        std::unique_ptr<XNVDeviceGUIComponent> tile;
        juce::Image picture;
    };
}

struct XNVTileLayoutTest : public XTileFixture {};

TEST_F (XNVTileLayoutTest, EveryCatalogueModelTextFitsItsTwoLinesWhole)
{
    const auto texts = xcatalogueModelTexts();
    ASSERT_GT (texts.size(), 50);

    XBusyTile probe (410008, true, "x");
    ASSERT_NE (probe.tile, nullptr);
    const auto modelBox = probe.tile->XgetTextBoxes()[5];
    const auto lineCount = modelBox.getHeight() / XNVDeviceGUIComponent::C_textLineHeight;
    ASSERT_EQ (lineCount, 2);

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text.toStdString());
        juce::Font font;
        const auto lines = XNVDeviceGUIComponent::XwrapValueText (text, modelBox.getWidth(), lineCount, font);

        ASSERT_GE (lines.size(), 1);
        EXPECT_LE (lines.size(), lineCount);
        EXPECT_GE (font.getHeight(), XNVDeviceGUIComponent::C_minimumValueFontHeight);

        // Nothing dropped or replaced: the lines hold every character of the text in order.
        EXPECT_EQ (lines.joinIntoString ("").removeCharacters (" "), text.removeCharacters (" "));
        EXPECT_FALSE (lines.joinIntoString ("").contains ("..."));

        for (const auto& line : lines)
            EXPECT_LE (font.getStringWidthFloat (line), (float) modelBox.getWidth()) << line;
    }

    // A text too long for the smallest font is shortened visibly, inside its lines.
    juce::Font font;
    const auto overlong = XNVDeviceGUIComponent::XwrapValueText (juce::String::repeatedString ("Processor ", 12), 141, 2, font);
    ASSERT_EQ (overlong.size(), 2);
    EXPECT_TRUE (overlong[1].endsWith ("..."));
    EXPECT_LE (font.getStringWidthFloat (overlong[1]), 141.0f);
}

TEST_F (XNVTileLayoutTest, NoBadgeButtonOrIndicatorCoversATextAndTextsStayInsideTheBody)
{
    const auto texts = xcatalogueModelTexts();
    ASSERT_GE (texts.size(), 4);

    struct XTileCase
    {
        juce::String picture;
        int networkViewID;
        bool devozi;
        juce::String model;
    };

    std::vector<XTileCase> cases = { { "tile-devozi-k7.png", 410008, true, "K7 Fixed-architecture Processor" },
                                     { "tile-virentol-panel-k1.png", 410001, false, "Virentol Wall Panel, 1 Knob" },
                                     { "tile-virentol-a1608.png", 410002, false, "Virentol DSP Processor A1608" } };

    for (int i = 0; i < 4; ++i)
        cases.push_back ({ "tile-widest-" + juce::String (i + 1) + ".png", i % 2 == 0 ? 410008 : 410002, i % 2 == 0, texts[i] });

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.picture + " " + c.model).toStdString());
        XBusyTile busy (c.networkViewID, c.devozi, c.model);
        auto* tile = busy.tile.get();
        ASSERT_NE (tile, nullptr);
        xsavePicture (busy.picture, c.picture);

        // The display asks for 220 by 90; the tile raises the height to what its texts need.
        EXPECT_EQ (tile->getWidth(), XNVDeviceGUIComponent::C_tileWidth);
        EXPECT_EQ (tile->getHeight(), XNVDeviceGUIComponent::C_minimumTileHeight);

        const auto boxes = tile->XgetTextBoxes();
        ASSERT_EQ (boxes.size(), 8);

        // Every badge, button and indicator shown (the overlays cover the whole tile on purpose).
        int checked = 0;

        for (auto* child : tile->getChildren())
        {
            if (! child->isVisible() || child->getBounds() == tile->getLocalBounds())
                continue;

            ++checked;

            for (int i = 0; i < boxes.size(); ++i)
                EXPECT_FALSE (child->getBounds().intersects (boxes[i]))
                    << "\"" << child->getName() << "\" " << child->getBounds().toString() << " covers text box " << i
                    << " " << boxes[i].toString();
        }

        EXPECT_GE (checked, 4) << "the No Data and sampling-rate badges, the mute indicator and Identify";

        // Every text box lies inside the body's rounded rectangle, clear of its edge, and below
        // the name bar; every caption is drawn whole in its box.
        const auto body = juce::Rectangle<int> (3, XGUINamedComponent::C_nameBarHeight + 2, tile->getWidth() - 6,
                                                tile->getHeight() - XGUINamedComponent::C_nameBarHeight - 4).reduced (3, 0);

        for (const auto& box : boxes)
            EXPECT_TRUE (body.contains (box)) << box.toString() << " outside " << body.toString();

        const juce::Font large (XLookAndFeel::C_fontSizeLarge);

        for (int id : { 21, 22, 23, 381 })
            EXPECT_LE (large.getStringWidthFloat (XLabelText::XgetText (id)), (float) boxes[0].getWidth()) << XLabelText::XgetText (id);
    }
}

TEST_F (XNVTileLayoutTest, TheRefreshButtonIsADrawnSignNotAFontGlyph)
{
    XNetworkViewPanel panel;
    panel.setSize (1200, 600);
    EXPECT_TRUE (panel.refreshButton.getButtonText().isEmpty() || panel.refreshButton.getButtonText() == "Refresh");
    ASSERT_NE (panel.refreshButton.getNormalImage(), nullptr);
    EXPECT_FALSE (panel.refreshButton.getNormalImage()->getDrawableBounds().isEmpty());
    EXPECT_EQ (panel.refreshButton.getBounds(), juce::Rectangle<int> (1200 - 32, 2, 30, 30));
    EXPECT_EQ (panel.refreshButton.getTooltip(), XTooltips::XgetText (23));
}
