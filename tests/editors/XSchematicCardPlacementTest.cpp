#include "editors/support/XEditorTestSupport.h"
#include "editors/schematic/XSchematicEditor.h"
#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/devices/XBaseDevice.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/cards/XSchematicCardLayout.h"
#include "model/dsp/schematic/XSchematicContainer.h"

// Card modules a device's card choice puts in its schematic stay clear of the drawing's title
// block (the 300 x 200 corner at the bottom right), as the blocks shown on the editor are drawn.

using namespace HVTest;

namespace
{
    constexpr int C_devoziDSP1U = 701001;
    constexpr unsigned int C_dante64x64 = 600111;
    constexpr unsigned int C_dante2x2 = 600103;

    class SchematicCardPlacement : public XEditorFixture
    {
    protected:
        XSchematicContainer* xschematicOfNewDevice()
        {
            auto* placed = xaddDevice (C_devoziDSP1U, 100, 100);
            device = dynamic_cast<XCardConnectivityComponent*> (placed);
            auto* asDevice = dynamic_cast<XBaseDevice*> (placed);

            if (device == nullptr || asDevice == nullptr || ! asDevice->XcreateDefaultChild())
                return nullptr;

            return dynamic_cast<XSchematicContainer*> (asDevice->XgetChildren().getFirst());
        }

        /** The blocks of the schematic's editor that reach into the title block, by name. */
        static juce::StringArray xblocksUnderTheTitleBlock (XSchematicEditor& schematicEditor, XSchematicContainer& schematic)
        {
            const juce::Rectangle<int> titleBlock (schematic.containerWidth - 300, schematic.containerHeight - 200, 300, 200);
            juce::StringArray under;

            for (auto* child : schematic.XgetChildren())
            {
                auto* named = dynamic_cast<XNamedComponent*> (child);
                auto* twin = named != nullptr ? dynamic_cast<juce::Component*> (schematicEditor.XgetTwinOf (named->componentID)) : nullptr;

                if (twin != nullptr && twin->getBounds().intersects (titleBlock))
                    under.add (named->name + " " + twin->getBounds().toString() + " in " + juce::String (schematic.containerWidth)
                               + " x " + juce::String (schematic.containerHeight));
            }

            return under;
        }

        XCardConnectivityComponent* device = nullptr;
    };
}

TEST_F (SchematicCardPlacement, ALargerDanteCardChosenBeforeTheSchematicIsOpenedStaysClearOfTheTitleBlock)
{
    auto* schematic = xschematicOfNewDevice();
    ASSERT_NE (schematic, nullptr);

    device->XupdateDanteSlotFromCardID ((QueltaObjectID) C_dante64x64);
    ASSERT_EQ (XSchematicCardLayout::XgetCardsInSlot (schematic->XgetCardModules(), 31).size(), 2);

    XSchematicEditor schematicEditor (schematic);
    schematicEditor.XinstantiateContainerGUIComponent();
    const auto under = xblocksUnderTheTitleBlock (schematicEditor, *schematic);
    EXPECT_TRUE (under.isEmpty()) << under.joinIntoString ("; ");
}

TEST_F (SchematicCardPlacement, ACardThatGrowsWhileItsSchematicIsOpenStaysClearOfTheTitleBlock)
{
    auto* schematic = xschematicOfNewDevice();
    ASSERT_NE (schematic, nullptr);

    XSchematicEditor schematicEditor (schematic);
    schematicEditor.XinstantiateContainerGUIComponent();

    for (auto card : { C_dante2x2, C_dante64x64 })
    {
        SCOPED_TRACE (juce::String (card).toStdString());
        device->XupdateDanteSlotFromCardID ((QueltaObjectID) card);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);   // the blocks hear of their cards
        const auto under = xblocksUnderTheTitleBlock (schematicEditor, *schematic);
        EXPECT_TRUE (under.isEmpty()) << under.joinIntoString ("; ");
    }
}
