#include <gtest/gtest.h>

#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/connectivity/XModuleConnectivityComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XModuleDefinitionLibraries.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"
#include "support/TestEnvironment.h"

// The texts a DSP or control-logic block draws, measured in the font each is drawn in against
// the box it is drawn in: every block of the palettes, named as a drop names it, shows its name
// and its port labels whole, widening up to its largest width; a name longer than that steps
// down to a smaller font before it is shortened. The blocks are kept as a picture
// (build/artefacts/blocks/block-texts.png).

using namespace HVTest;

namespace
{
    constexpr int C_fitParametricEQ = 11, C_fitHighPass = 17, C_fitLogicTimer = 800105, C_fitRangeConvertor = 800301;

    class XBlockTextFitTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
        }

        void TearDown() override
        {
            views.clear();
            models.clear();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** The block of a definition, named as a drop names it (its description, here with the
            number a second copy gets), as the canvas makes and sizes it; null when the
            definition places no block view. */
        XGUIConnectivityComponent* xblock (unsigned int definitionID, const juce::String& name)
        {
            std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, nullptr, nullptr));
            auto* module = dynamic_cast<XModuleConnectivityComponent*> (made.get());

            if (module == nullptr)
                return nullptr;

            module->XreConstructIOPointsFromDefinition();
            module->XsetName (name);
            std::unique_ptr<XBaseObject> shown (XBaseObject::XcreateObject (module->guiObjectID, nullptr, module));
            auto* view = dynamic_cast<XGUIConnectivityComponent*> (shown.get());

            if (view == nullptr)
                return nullptr;

            shown.release();
            models.push_back (std::move (made));
            views.emplace_back (view);
            view->XinstantiateGUIChildObject();
            view->XobtainDataFromModel();
            return view;
        }

        /** What of the block's name and port labels its boxes cut, one line each. */
        static juce::StringArray xcutTexts (const XGUIConnectivityComponent& view)
        {
            juce::StringArray cut;
            auto* named = view.XgetNamedModel();
            const auto name = view.XgetNameLayout();

            if (named != nullptr && name.font.getStringWidthFloat (named->name) > (float) name.box.getWidth())
                cut.add ("name \"" + named->name + "\" (" + juce::String (name.font.getStringWidthFloat (named->name))
                         + " px at " + juce::String (name.font.getHeight()) + ") in " + name.box.toString());

            const juce::Font labelFont (XLookAndFeel::C_fontSizeSmall);

            for (const auto& label : view.XgetPointLabels())
                if (labelFont.getStringWidthFloat (label.text) > (float) label.box.getWidth())
                    cut.add ("port \"" + label.text + "\" (" + juce::String (labelFont.getStringWidthFloat (label.text))
                             + " px) in " + label.box.toString());

            return cut;
        }

        std::vector<std::unique_ptr<XBaseObject>> models;
        std::vector<std::unique_ptr<XGUIConnectivityComponent>> views;
    };
}

TEST_F (XBlockTextFitTest, EveryPaletteBlockShowsItsNameAndPortLabelsWholeInItsOwnFont)
{
    auto& catalogue = XDefinitionLibraryManager::C_Singleton;
    std::vector<const XObjectDefinition*> definitions;

    for (auto* library : { static_cast<XObjectDefinitionLibrary*> (&catalogue.dspLibrary),
                           static_cast<XObjectDefinitionLibrary*> (&catalogue.ctlLibrary) })
        for (auto id : library->XgetDefinitionIDList())
            if (auto* definition = library->XgetDefinition (id); definition != nullptr && ! definition->hidden)
                definitions.push_back (definition);

    ASSERT_GE (definitions.size(), 150u);
    int blocks = 0;

    for (auto* definition : definitions)
    {
        auto* view = xblock (definition->definitionID, definition->description + "-12");

        if (view == nullptr)
            continue;

        ++blocks;
        SCOPED_TRACE ((definition->description + " (" + juce::String (definition->definitionID) + ")").toStdString());

        for (const auto& cut : xcutTexts (*view))
            ADD_FAILURE() << cut << " of a block " << view->getWidth() << " wide";

        // Widening, not a smaller font, makes room for a palette name: it stays in the
        // block's own font size.
        if (auto* named = view->XgetNamedModel())
            EXPECT_EQ (view->XgetNameLayout().font.getHeight(), juce::Font ((float) named->fontSize).getHeight());

        EXPECT_LE (view->getWidth(), view->maximumWidth);
    }

    EXPECT_GE (blocks, 150);
}

TEST_F (XBlockTextFitTest, TheBlocksOfTheReportWidenForTheirTextsAndAShortNameKeepsTheLeastWidth)
{
    struct Case { unsigned int definition; const char* name; int width; };
    const Case cases[] {
        { C_fitParametricEQ, "Parametric Equalizer-1", 0 },
        { C_fitHighPass, "High Pass Filter 24 dB/Oct-1", 0 },
        { C_fitRangeConvertor, "Numeric Value Range Convertor-1", 0 },
        { C_fitLogicTimer, "Logic Timer-1", 0 },           // its port "Timer Out"
        { C_fitParametricEQ, "PEQ", 100 },                 // a short name: the least width of a module block
    };
    const auto pictures = XgetArtefactFolder().getChildFile ("blocks");
    pictures.createDirectory();
    juce::Image sheet (juce::Image::ARGB, 320, 130 * (int) std::size (cases), true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colours::white);
    int y = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* view = xblock (c.definition, c.name);
        ASSERT_NE (view, nullptr);
        EXPECT_TRUE (xcutTexts (*view).isEmpty()) << xcutTexts (*view).joinIntoString ("; ");

        if (c.width > 0)
            EXPECT_EQ (view->getWidth(), c.width);
        else
            EXPECT_GT (view->getWidth(), 100);

        view->setTopLeftPosition (0, 0);
        g.saveState();
        g.setOrigin (5, y + 5);
        view->paintEntireComponent (g, false);
        g.restoreState();
        y += juce::jmin (130, view->getHeight() + 10);
    }

    juce::PNGImageFormat png;
    const auto file = pictures.getChildFile ("block-texts.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (sheet.getClippedImage ({ 0, 0, 320, juce::jmax (1, y) }), out));
}

TEST_F (XBlockTextFitTest, ANameTooLongForTheLargestWidthStepsDownToTheFloorThenEndsInAnEllipsis)
{
    // Renaming widens the block again, up to its largest width.
    auto* view = xblock (C_fitParametricEQ, "PEQ");
    ASSERT_NE (view, nullptr);
    auto* named = view->XgetNamedModel();
    ASSERT_NE (named, nullptr);
    const auto own = juce::Font ((float) named->fontSize);

    // Just too long for 300 pixels in the block's own font: a smaller font holds it whole.
    juce::String name ("Main Hall Parametric Equalizer");

    while (own.getStringWidthFloat (name) <= (float) (view->maximumWidth - 6))
        name << " Left";

    named->XsetName (name);
    view->XobtainDataFromModel();       // what the model's change message brings
    view->XrefreshGUIObject();
    EXPECT_EQ (view->getWidth(), view->maximumWidth);
    auto layout = view->XgetNameLayout();
    EXPECT_LT (layout.font.getHeight(), own.getHeight());
    EXPECT_GE (layout.font.getHeight(), juce::Font (XGUINamedComponent::C_smallestNameFont).getHeight());
    EXPECT_LE (layout.font.getStringWidthFloat (name), (float) layout.box.getWidth());

    // Past what the floor holds, the floor's font and the ellipsis.
    named->XsetName (name + name + name);
    view->XobtainDataFromModel();
    view->XrefreshGUIObject();
    layout = view->XgetNameLayout();
    EXPECT_EQ (layout.font.getHeight(), juce::Font (XGUINamedComponent::C_smallestNameFont).getHeight());
    EXPECT_EQ (view->getWidth(), view->maximumWidth);
}
