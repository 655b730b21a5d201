#include <gtest/gtest.h>

#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/dsp/XGUIDSPPhysicalIOCardComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XCanvasTestHost.h"
#include "model/core/components/XNamedComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"
#include "support/TestEnvironment.h"

using namespace HVTest;

// The default schematic of every device model that has one, made as dropping the model into a
// project makes it (the template, then the network cards and the action trigger the device
// adds), and drawn by the canvas: no two blocks overlap, every port label is drawn whole in
// its box, and a card's title stands clear of its port labels. The drawn schematics are kept as
// pictures (build/artefacts/schematics/).

namespace
{
    /** The analog input card of slot-fitted Devozi processors. */
    constexpr unsigned int C_analogInputCardID = 65527;

    struct XDrawnSchematicBlock
    {
        juce::String name;
        juce::Rectangle<int> bounds;
    };

    class XSchematicTemplateLayoutTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XSystemSetting::XinitializeApplication();
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
        }

        void TearDown() override
        {
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        /** Every device model whose default child is a schematic, with that child's name. */
        static std::vector<std::pair<const XObjectDefinition*, juce::String>> xmodelsWithSchematic()
        {
            std::vector<std::pair<const XObjectDefinition*, juce::String>> models;
            auto& catalogue = XDefinitionLibraryManager::C_Singleton;

            for (auto id : catalogue.virentolDeviceLibrary.XgetDefinitionIDList())
                if (auto* d = dynamic_cast<XVirentolDeviceDefinition*> (catalogue.virentolDeviceLibrary.XgetDefinition (id)))
                    if (d->defaultChild.contains ("_Schematic"))
                        models.push_back ({ d, d->defaultChild });

            for (auto id : catalogue.devoziDeviceLibrary.XgetDefinitionIDList())
                if (auto* d = dynamic_cast<XDevoziDeviceDefinition*> (catalogue.devoziDeviceLibrary.XgetDefinition (id)))
                    if (d->defaultChild.contains ("_Schematic"))
                        models.push_back ({ d, d->defaultChild });

            return models;
        }
    };
}

TEST_F (XSchematicTemplateLayoutTest, EveryDefaultSchematicShowsItsBlocksApartAndItsLabelsWhole)
{
    const auto models = xmodelsWithSchematic();
    ASSERT_GE (models.size(), 30u);
    const auto pictures = XgetArtefactFolder().getChildFile ("schematics");
    pictures.createDirectory();
    const juce::Font labelFont (XLookAndFeel::C_fontSizeSmall);
    int schematics = 0, cards = 0;

    for (const auto& [model, child] : models)
    {
        SCOPED_TRACE ((model->name + " " + child).toStdString());
        XProjectContainer project;
        project.objectID = (QueltaObjectID) 130001;
        std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject ((QueltaObjectID) model->definitionID, &project, nullptr));
        auto* device = dynamic_cast<XDevoziBaseDevice*> (created.get());

        if (device == nullptr)
            continue;

        project.XaddChild (created.release());
        device->XreConstructIOPointsFromDefinition();
        ASSERT_TRUE (device->XcreateDefaultChild());

        XSchematicContainer* schematic = nullptr;

        for (auto* child : device->XgetChildren())
            if ((schematic = dynamic_cast<XSchematicContainer*> (child)) != nullptr)
                break;

        ASSERT_NE (schematic, nullptr);
        ++schematics;

        // An analog input card fitted into slot 1 ("S1"), as the card dialog fits one.
        if (schematic->dspType == QueltaDSPTypeDevozi)
            schematic->XreplaceCardModuleToSchematic (C_analogInputCardID, 1, 16);

        XCanvasTestHost host;
        host.XshowContainer (*schematic);
        std::vector<XDrawnSchematicBlock> drawn;

        for (auto* child : host.XgetCanvasComponent()->getChildren())
        {
            auto* block = dynamic_cast<XGUIConnectivityComponent*> (child);

            if (block == nullptr)
                continue;

            auto* named = dynamic_cast<XNamedComponent*> (block->model);
            drawn.push_back ({ named != nullptr ? named->name : juce::String(), block->getBounds() });

            juce::Array<juce::Rectangle<float>> labelTexts;

            for (const auto& label : block->XgetPointLabels())
            {
                const auto width = labelFont.getStringWidthFloat (label.text);

                if (width > (float) label.box.getWidth())
                    ADD_FAILURE() << drawn.back().name << ": label \"" << label.text << "\" (" << width
                                  << " px) is cut in its box " << label.box.toString();

                labelTexts.add (label.box.toFloat().withWidth (width).withX (label.justification.testFlags (juce::Justification::right)
                                                                                  ? (float) label.box.getRight() - width
                                                                                  : (float) label.box.getX()));
            }

            // A card's title: whole in its box, at no less than the small font, off every label.
            if (auto* card = dynamic_cast<XGUIDSPPhysicalIOCardComponent*> (block))
            {
                ++cards;
                const auto font = card->title.getFont();
                const auto width = font.getStringWidthFloat (card->title.getText());
                const auto box = card->title.getBounds().toFloat();
                EXPECT_LE (width, box.getWidth()) << drawn.back().name << ": title \"" << card->title.getText() << "\" is cut";
                EXPECT_GE (font.getHeight(), XLookAndFeel::C_fontSizeSmall);
                const auto text = juce::Rectangle<float> (width, font.getHeight()).withCentre (box.getCentre());

                for (const auto& label : labelTexts)
                    EXPECT_FALSE (text.intersects (label)) << drawn.back().name << ": title \"" << card->title.getText() << "\" "
                                                           << text.toString() << " stands on a label at " << label.toString();
            }
        }

        if (! drawn.empty())
        {
            auto area = drawn.front().bounds;

            for (const auto& block : drawn)
                area = area.getUnion (block.bounds);

            auto* canvas = host.XgetCanvasComponent();
            canvas->setSize (juce::jmax (canvas->getWidth(), area.getRight() + 10), juce::jmax (canvas->getHeight(), area.getBottom() + 10));
            const auto picture = canvas->createComponentSnapshot (area.expanded (10).getIntersection (canvas->getLocalBounds()), true, 0.5f);
            auto file = pictures.getChildFile (model->name.replaceCharacters ("/ ", "__") + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);

            if (out.openedOk())
                juce::PNGImageFormat().writeImageToStream (picture, out);
        }

        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j)
                EXPECT_FALSE (drawn[i].bounds.intersects (drawn[j].bounds))
                    << "\"" << drawn[i].name << "\" " << drawn[i].bounds.toString() << " overlaps \"" << drawn[j].name << "\" "
                    << drawn[j].bounds.toString();
    }

    EXPECT_GE (schematics, 20);
    EXPECT_GE (cards, 20);
}
