#include "XPhysicalIOTestSupport.h"

#include "foundation/export/XDxfDocWriter.h"
#include "foundation/text/XLiteral.h"
#include "model/core/XPropertyDataList.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"

using namespace HVTest;

namespace
{
    using IOModules = XPhysicalIOFixture;

    constexpr int C_danteOutput = 64, C_danteInput = 63, C_audioInput = 3, C_audioOutput = 4, C_devoziLogicOutput = 119;

    bool xcheck (XDSPIOModuleComponent& module, XIO* point, const juce::String& label, juce::String& message)
    {
        auto text = label;
        message.clear();
        return module.XtriggerConnectivityComponentCheckLabelName (false, point, point, text, message);
    }
}

TEST_F (IOModules, DanteTransmitChannelsRefuseEmptyAndDuplicateShownLabels)
{
    auto* module = xcreate<XDSPIOModuleComponent> (C_danteOutput, 4);
    ASSERT_NE (module, nullptr);
    ASSERT_EQ (module->inputPoints.size(), 4);

    module->XgetInputPoint (1)->label = "Lobby";
    module->XgetInputPoint (2)->label.clear();
    module->XgetInputPoint (2)->baseLabel = "Dante 3";
    module->XgetInputPoint (0)->label = "Stage";

    struct Case { const char* label; bool accepted; int message; };
    const Case cases[] =
    {
        { "", false, 224 },
        { "Lobby", false, 225 },
        { "Dante 3", false, 225 },   // the shown base label of a channel without its own
        { "lobby", true, 0 },        // case counts
        { "Stage", true, 0 },        // the channel's own label is no duplicate
        { "Hall", true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        juce::String message;
        EXPECT_EQ (xcheck (*module, module->XgetInputPoint (0), c.label, message), c.accepted);

        if (c.message == 224)
            EXPECT_EQ (message, "Dante Output label cannot be empty. Please retry.");
        else if (c.message == 225)
            EXPECT_EQ (message, XLiteral::XgetText (225) + c.label);
        else
            EXPECT_TRUE (message.isEmpty());
    }
}

TEST_F (IOModules, OtherChannelsAreLeftToTheGenericCheck)
{
    auto* danteIn = xcreate<XDSPIOModuleComponent> (C_danteInput, 2);
    auto* audioOut = xcreate<XDSPIOModuleComponent> (C_audioOutput, 2);
    ASSERT_TRUE (danteIn != nullptr && audioOut != nullptr);

    audioOut->XgetInputPoint (1)->label = "Same";
    juce::String message;
    EXPECT_TRUE (xcheck (*danteIn, danteIn->XgetOutputPoint (0), "", message));
    EXPECT_TRUE (xcheck (*audioOut, audioOut->XgetInputPoint (0), "", message));
    EXPECT_TRUE (xcheck (*audioOut, audioOut->XgetInputPoint (0), "Same", message));
}

TEST_F (IOModules, ALabelReachesTheDevicePortOfTheOppositeDirection)
{
    auto* source = xcreate<XDSPIOModuleComponent> (C_audioInput, 4);
    auto* sink = xcreate<XDSPIOModuleComponent> (C_audioOutput, 4);
    auto* devozi = xcreate<XDSPIOModuleComponent> (C_devoziLogicOutput, 4, 1);
    ASSERT_TRUE (source != nullptr && sink != nullptr && devozi != nullptr);

    juce::String label ("Podium");
    EXPECT_TRUE (sink->XtriggerConnectivityComponentPostLabelChangeProcessing (false, sink->XgetInputPoint (2), nullptr, label));
    EXPECT_TRUE (source->XtriggerConnectivityComponentPostLabelChangeProcessing (false, source->XgetOutputPoint (1), nullptr, label));

    ASSERT_EQ (document->labels.size(), 2u);
    EXPECT_EQ (document->labels[0].pointType, (int) QueltaIOTypeSystemAudio);
    EXPECT_EQ (document->labels[0].direction, (int) QueltaIOBehaviorOutput);
    EXPECT_EQ (document->labels[0].number, 2);
    EXPECT_EQ (document->labels[0].label, "Podium");
    EXPECT_EQ (document->labels[1].direction, (int) QueltaIOBehaviorInput);
    EXPECT_EQ (document->labels[1].number, 1);

    // The module with hardware points leaves that to its card modules; a point of another
    // module is not this module's to pass on.
    EXPECT_TRUE (devozi->XtriggerConnectivityComponentPostLabelChangeProcessing (false, devozi->XgetInputPoint (0), nullptr, label));
    EXPECT_TRUE (sink->XtriggerConnectivityComponentPostLabelChangeProcessing (false, source->XgetOutputPoint (0), nullptr, label));
    EXPECT_EQ (document->labels.size(), 2u);
}

TEST_F (IOModules, LabelSettersClearBlankLabelsKeepOthersAsGivenAndIgnoreBadIndexes)
{
    auto* module = xcreate<XDSPIOModuleComponent> (C_audioOutput, 3);
    ASSERT_NE (module, nullptr);
    XChangeCounter changes (*module);

    module->XsetInputPointLabel (0, "  Hall  ");
    EXPECT_EQ (module->XgetInputPoint (0)->label, "  Hall  ");
    EXPECT_EQ (changes.XdeliverAndCount(), 1);

    module->XsetInputPointLabel (0, "   ");
    EXPECT_TRUE (module->XgetInputPoint (0)->label.isEmpty());
    EXPECT_EQ (changes.XdeliverAndCount(), 2);

    for (int index : { -1, 3, 1000 })
    {
        module->XsetInputPointLabel (index, "x");
        module->XsetOutputPointLabel (index, "x");
    }

    module->XsetOutputPointLabel (0, "no outputs here");
    EXPECT_EQ (changes.XdeliverAndCount(), 2);
}

TEST_F (IOModules, DeviceCountsGoToTheConnectionOfTheModulesDirectionAndAreCloned)
{
    auto* source = xcreate<XDSPIOModuleComponent> (C_audioInput, 16);
    auto* sink = xcreate<XDSPIOModuleComponent> (C_audioOutput, 16);
    ASSERT_TRUE (source != nullptr && sink != nullptr);

    source->XsetAvailablePhysicalIO (8, 6);
    sink->XsetAvailablePhysicalIO (8, 6);
    EXPECT_EQ (source->XgetPhysicalOutputConnection(), 8);
    EXPECT_EQ (source->XgetPhysicalInputConnection(), 0);
    EXPECT_EQ (sink->XgetPhysicalInputConnection(), 6);
    EXPECT_EQ (sink->XgetPhysicalOutputConnection(), 0);
    EXPECT_EQ (source->outputPoints.size(), 16);

    // A device's count is cut to what a module can hold.
    sink->XsetAvailablePhysicalIO (0, 2000000000);
    EXPECT_EQ (sink->XgetPhysicalInputConnection(), XCompilableComponent::C_maxChannels);
    sink->XsetAvailablePhysicalIO (0, -3);
    EXPECT_EQ (sink->XgetPhysicalInputConnection(), 0);

    auto* copy = xcreate<XDSPIOModuleComponent> (C_audioInput, 1);
    ASSERT_NE (copy, nullptr);
    source->XobjectClone (copy, false);
    EXPECT_EQ (copy->XgetPhysicalOutputConnection(), 8);

    XLogCapture log;
    XDSPCompilableComponent other;
    source->XobjectClone (&other, false);
    EXPECT_TRUE (log.XcontainsLine ("XDSPIOModuleComponent::XobjectClone: Invalid object type!"));

    EXPECT_FALSE (source->XallowDelete());
    EXPECT_FALSE (source->XallowCopy());
}

TEST_F (IOModules, ChannelCountRowsAreHiddenOnVirentolSchematicsOnly)
{
    for (int dspType : { 0, 1 })
    {
        auto* module = xcreate<XDSPIOModuleComponent> (C_audioOutput, 2, dspType);
        ASSERT_NE (module, nullptr);
        XPropertyDataList list;
        EXPECT_TRUE (module->XloadPropertyAttributes (list, true, true));
        const bool shown = dspType != 0;
        EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDNumInputGroups)->present, shown) << dspType;
        // An output module has no output points and no choice of them: no "# of Output" row to
        // stand empty.
        EXPECT_EQ (module->numOutPoints, 0);
        EXPECT_FALSE (list.XgetPropertyData (QueltaPropertyIDNumOutputGroups)->present) << dspType;
    }
}

TEST_F (IOModules, DXFMarksTheBackedPointsOnly)
{
    auto* module = xcreate<XDSPIOModuleComponent> (C_audioInput, 16);
    ASSERT_NE (module, nullptr);
    module->x = 40;
    module->y = 100;
    module->width = 120;

    juce::Point<int> origin (0, 2000);
    unsigned int handle = 100;

    {
        juce::MemoryOutputStream out;
        module->XprintDXFAttribute (&out, &origin, nullptr, handle, XDxfDocWriter::C_noColour);
        EXPECT_FALSE (out.toString().contains ("Active Physical IO"));

        for (auto* point : module->outputPoints)
            EXPECT_EQ (point->labelColour, 0xFFFFFFFFu);
    }

    module->XsetAvailablePhysicalIO (8, 0);

    juce::MemoryOutputStream out;
    module->XprintDXFAttribute (&out, &origin, nullptr, handle, XDxfDocWriter::C_noColour);
    const auto text = out.toString();
    EXPECT_TRUE (text.contains ("Active Physical IO"));

    // The grey box: 16 in from each side, from 35 below the module top, 8 rows of 10 less 1.
    juce::MemoryOutputStream box;
    unsigned int boxHandle = 0;
    XDxfDocWriter::XwriteFillRectangle (&box, boxHandle, { 40 + 16, 2000 - 100 - 35 }, 120 - 32, 79, 3, 0x6F6F6F);
    const auto geometry = box.toString().fromFirstOccurrenceOf ("AcDbHatch", true, false);
    ASSERT_TRUE (geometry.isNotEmpty());
    EXPECT_TRUE (text.contains (geometry));

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (module->XgetOutputPoint (i)->labelColour, i < 8 ? 0xFF00EE33u : 0xFFFFFFFFu) << i;
}
