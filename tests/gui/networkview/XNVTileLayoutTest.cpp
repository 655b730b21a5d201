#include "gui/support/XTileTestSupport.h"
#include "support/TestEnvironment.h"

#include "foundation/lookandfeel/XLookAndFeel.h"

#include "gui/networkview/XNetworkViewPanel.h"

using namespace HVTest;

// The tiles of both families as the network view lays them out, with the longest model texts
// the shipped catalogue gives: no button of the tile may stand on a text, and a model text that
// is too long for one line wraps instead of being cut. Each tile is kept as a picture
// (build/artefacts/tile-*.png).

namespace
{
    struct XTileCase
    {
        const char* picture;
        int networkViewID;
        bool devozi;
        const char* model;
    };

    const XTileCase C_cases[] =
    {
        { "tile-devozi-k7.png", 410008, true, "K7 Fixed-architecture Processor" },
        { "tile-devozi-amplifier.png", 410008, true, "Devozi Amplifier DSP with Echo Cancelling" },
        { "tile-virentol-a1608.png", 410002, false, "Virentol DSP Processor A1608" },
        { "tile-virentol-plain.png", 410001, false, "Virentol Wall Panel" },
    };

    void xsavePicture (const juce::Image& image, const juce::String& name)
    {
        auto file = XgetArtefactFolder().getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }

    /** The glyphs of a text laid into a box the way the tile draws a wrapped value. */
    juce::GlyphArrangement xfitted (const juce::String& text, juce::Rectangle<int> box)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font (XLookAndFeel::C_fontSizeLarge), text, (float) box.getX(), (float) box.getY(),
                              (float) box.getWidth(), (float) box.getHeight(), juce::Justification::topLeft,
                              box.getHeight() / XNVDeviceGUIComponent::C_textLineHeight);
        return glyphs;
    }
}

struct XNVTileLayoutTest : public XTileFixture {};

TEST_F (XNVTileLayoutTest, NoButtonCoversATextAndLongModelsWrap)
{
    for (const auto& c : C_cases)
    {
        SCOPED_TRACE (c.picture);
        XTileDevice rig (c.networkViewID, c.devozi);
        rig.definition.description = c.model;
        rig.identity().version = "3.12.0.7";
        rig.setOnline (true);
        auto tile = XmakeTile (*rig.device);
        ASSERT_NE (tile, nullptr);
        tile->XrefreshGUIObject();
        tile->xupdateUIButtonState();

        // The display asks for 220 by 90; the tile raises the height to what its texts need.
        EXPECT_EQ (tile->getWidth(), XNVDeviceGUIComponent::C_tileWidth);
        EXPECT_EQ (tile->getHeight(), XNVDeviceGUIComponent::C_minimumTileHeight);

        const auto picture = tile->createComponentSnapshot (tile->getLocalBounds(), true, 1.0f);
        xsavePicture (picture, c.picture);

        const auto boxes = tile->XgetTextBoxes();
        ASSERT_EQ (boxes.size(), 8);

        for (auto* child : tile->getChildren())
        {
            if (! child->isVisible() || dynamic_cast<juce::Button*> (child) == nullptr)
                continue;

            for (int i = 0; i < boxes.size(); ++i)
                EXPECT_FALSE (child->getBounds().intersects (boxes[i]))
                    << "\"" << child->getName() << "\" " << child->getBounds().toString() << " covers text box " << i
                    << " " << boxes[i].toString();
        }

        // Every text box lies inside the tile's body.
        const auto body = tile->getLocalBounds().reduced (3, 0);

        for (const auto& box : boxes)
            EXPECT_TRUE (body.contains (box)) << box.toString();

        // The whole model text is drawn, over two lines where one is too short.
        const auto modelBox = boxes[5];
        auto glyphs = xfitted (c.model, modelBox);
        int drawn = 0;

        for (int g = 0; g < glyphs.getNumGlyphs(); ++g)
            drawn += glyphs.getGlyph (g).isWhitespace() ? 0 : 1;

        EXPECT_EQ (drawn, juce::String (c.model).removeCharacters (" ").length()) << "the model text is cut";
        EXPECT_TRUE (modelBox.toFloat().expanded (0.5f).contains (glyphs.getBoundingBox (0, -1, true)));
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
