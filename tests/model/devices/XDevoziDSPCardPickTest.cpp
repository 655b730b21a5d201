#include "XDevoziDSPTestSupport.h"

#include "foundation/XUserDefinitionFile.h"
#include "model/core/QueltaPropertyID.h"
#include "model/core/connectivity/XIO.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"

// A card picked for a slot of a processor (what the card dialog does) gets its schematic block
// complete at once: the block a save writes is the block a reopened file has, so saving, opening
// and saving again gives the same bytes.

using namespace HVTest;

namespace
{
    using DevoziDSPCardPick = XDevoziDSPFixture;

    constexpr int C_cardProcessor = 701008;     // "Devozi DSP 16 x 16": eight configurable slots

    /** The blocks of slot 1's card as text: per block its object type, name and counts, then
        every point's direction, type, definition and label, in list order. */
    juce::StringArray xslotBlocks (XDevoziDSPDevice& device, unsigned int slot)
    {
        juce::StringArray lines;
        auto* schematic = device.XgetSchematic();

        if (schematic == nullptr)
            return lines;

        for (auto* child : schematic->XgetChildren())
        {
            auto* card = dynamic_cast<XDSPPhysicalIOCardComponent*> (child);

            if (card == nullptr || card->slotNumber != slot)
                continue;

            lines.add (juce::String ((int) card->objectID) + " " + card->name.quoted() + " points/card "
                       + juce::String (card->pointsPerCard) + " in " + juce::String (card->inputPoints.size())
                       + " out " + juce::String (card->outputPoints.size()));

            auto describe = [&lines] (const char* side, const juce::OwnedArray<XIO>& points)
            {
                for (auto* point : points)
                    if (point != nullptr)
                        lines.add (juce::String (side) + " " + juce::String ((int) point->pointType) + " "
                                   + juce::String ((int) point->objectID) + " " + point->XgetDisplayLabel().quoted());
            };

            describe ("in", card->inputPoints);
            describe ("out", card->outputPoints);
        }

        return lines;
    }

    /** The first line where two written elements differ, both sides; empty when they are equal
        (a whole device element is too long to print on a failure). */
    std::string xfirstDifference (const std::string& a, const std::string& b)
    {
        const auto left = juce::StringArray::fromLines (juce::String (a));
        const auto right = juce::StringArray::fromLines (juce::String (b));

        for (int i = 0; i < juce::jmax (left.size(), right.size()); ++i)
            if (left[i] != right[i])
                return ("line " + juce::String (i + 1) + ":\n  " + left[i] + "\n  " + right[i]).toStdString();

        return {};
    }

    /** The card's block element in a device's written element. */
    std::string xblockElement (const std::string& written, const juce::String& blockName)
    {
        const auto at = written.find (" NAME=\"" + blockName.toStdString() + "\"");

        if (at == std::string::npos)
            return {};

        const auto start = written.rfind ("<COMPONENT", at);
        const auto end = written.find ("</COMPONENT>", at);
        return start == std::string::npos || end == std::string::npos ? std::string() : written.substr (start, end - start);
    }
}

TEST_F (DevoziDSPCardPick, EveryCardASlotOffersIsPickedWithACompleteBlockThatSavesAsItsReopenedForm)
{
    const auto* definition = dynamic_cast<const XDevoziDeviceDefinition*> (
        XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_cardProcessor));
    ASSERT_NE (definition, nullptr);

    const auto& choices = definition->XgetSlotChoices (0, 0);
    int picked = 0;

    for (int i = 0; i < choices.names.size(); ++i)
    {
        if (choices.names[i].isEmpty())
            continue;

        SCOPED_TRACE (choices.names[i].toStdString());
        auto* device = XaddDSPDevice (C_cardProcessor);
        ASSERT_NE (device->XgetSchematic(), nullptr);

        // The dialog's pick: the check, then the property.
        juce::String reason;
        ASSERT_TRUE (device->XvalidateCardSlotChange (0, choices.texts[i], reason)) << reason;
        juce::var choice (choices.texts[i]);
        device->XupdatePropertyAttributes (QueltaPropertyIDCardSlot1, choice);
        ASSERT_EQ (device->cardNames[0], choices.names[i]);
        ++picked;

        const auto blocks = xslotBlocks (*device, 1);
        ASSERT_FALSE (blocks.isEmpty()) << "the picked card has its block in the schematic";

        for (const auto& line : blocks)
            EXPECT_FALSE (line.endsWith (" in 0 out 0")) << line << ": a block without points has nothing to wire";

        const auto first = XwriteDeviceElement (*device);
        auto problem = XUserDefinitionFile::Problem::none;
        juce::String error;
        auto element = XUserDefinitionFile::XparseText (juce::String (first), problem, error);
        ASSERT_NE (element, nullptr) << error;

        auto* reopened = XmakeDevice<XDevoziDSPDevice> (C_cardProcessor, project.get());
        ASSERT_TRUE (reopened->XloadXML (element.get()));
        project->XaddChild (reopened);

        EXPECT_EQ (xslotBlocks (*reopened, 1).joinIntoString ("\n"), blocks.joinIntoString ("\n"));

        const auto second = XwriteDeviceElement (*reopened);
        const auto blockName = blocks[0].fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
        EXPECT_EQ (xblockElement (second, blockName), xblockElement (first, blockName));
        EXPECT_EQ (xfirstDifference (second, first), "") << "the reopened device saves the same bytes";
    }

    EXPECT_GE (picked, 10) << "every card kind the model lists for a slot";
}
