#include <gtest/gtest.h>

#include "model/core/XComponentConstants.h"
#include "foundation/XAttributeReader.h"
#include "model/core/XObjectFactory.h"
#include "model/core/components/XComponent.h"
#include "model/core/components/XSizableComponent.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/components/XComponentEditingAttributes.h"
#include "model/core/components/XExpandableComponent.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XModuleConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/connectivity/XDeviceIOCard.h"

using Side = XComponentConstants::PointSide;

namespace
{
    /** The writer every component uses for one attribute, reached from outside. */
    struct XAttributeWriter : XComponent
    {
        using XComponent::xwriteAttribute;
    };

    /** What the file reader finds under name after the writer wrote value under tag. */
    juce::String xwriteAndReadBack (const juce::String& tag, const char* name, const juce::String& value, int& attributes)
    {
        juce::MemoryOutputStream stream;
        stream << "<E";
        EXPECT_TRUE (XAttributeWriter::xwriteAttribute (&stream, tag, value));
        stream << "/>";

        const auto element = juce::parseXML (stream.toString());
        attributes = element != nullptr ? element->getNumAttributes() : -1;
        return element != nullptr ? XAttributeReader::XreadText (*element, name) : juce::String ("(not XML)");
    }
}

// The tags are the vocabulary of every stored file: one wrong character and old files stop
// loading. Each must write exactly one attribute that the reader finds under its file name.
TEST (ComponentConstants, EveryTagWritesTheAttributeTheReaderLooksUp)
{
    const std::pair<const juce::String*, const char*> tags[] =
    {
        { &XComponent::C_componentIDTag, "COMP_ID" },
        { &XComponent::C_displayOrderTag, "DISPLAY_ORDER" },
        { &XComponent::C_nonEditTag, "NON_EDITABLE" },
        { &XComponent::C_overrideModelTag, "O_MODEL" },
        { &XComponent::C_overrideManufacturerTag, "O_MANUFACTURER" },
        { &XComponentEditingAttributes::C_editorXTag, "X" },
        { &XComponentEditingAttributes::C_editorXYTag, "Y" },
        { &XComponentEditingAttributes::C_editorWidthTag, "WIDTH" },
        { &XComponentEditingAttributes::C_editorHeightTag, "HEIGHT" },
        { &XComponentEditingAttributes::C_editorScaleTag, "SCALE" },
        { &XSizableComponent::C_compXTag, "X" },
        { &XSizableComponent::C_compYTag, "Y" },
        { &XSizableComponent::C_compWidthTag, "WIDTH" },
        { &XSizableComponent::C_compHeightTag, "HEIGHT" },
        { &XSizableComponent::C_compColorTag, "COMP_COLOR" },
        { &XSizableComponent::C_compBorderColorTag, "BORDER_COLOR" },
        { &XSizableComponent::C_compTextColorTag, "TEXT_COLOR" },
        { &XSizableComponent::C_compFontSizeTag, "F_SIZE" },
        { &XNamedComponent::C_compNameTag, "NAME" },
        { &XConnectivityComponent::C_numInPointTag, "NUM_IN_IO" },
        { &XConnectivityComponent::C_numOutPointTag, "NUM_OUT_IO" },
        { &XConnectivityComponent::C_inOffsetTag, "IN_OFFSET" },
        { &XConnectivityComponent::C_outOffsetTag, "OUT_OFFSET" },
        { &XConnectivityComponent::C_chOffsetDoneTag, "CH_OFFSET_DONE" },
        { &XExpandableComponent::C_dynMaxOffsetTag, "DYN_MAX_OFFSET" },
        { &XExpandableComponent::C_dynInputMaxTag, "DYN_INPUT_MAX" },
        { &XExpandableComponent::C_dynOutputMaxTag, "DYN_OUTPUT_MAX" },
        { &XExpandableComponent::C_dynFreqMaxTag, "DYN_FREQ_MAX" },
        { &XExpandableComponent::C_dynInputLabelTag, "DYN_INPUT_LABEL" },
        { &XExpandableComponent::C_dynOutputLabelTag, "DYN_OUTPUT_LABEL" },
        { &XExpandableComponent::C_hasDynNameTag, "HAS_DYN_NAME" },
        { &XExpandableComponent::C_perChInputTag, "PER_INPUT" },
        { &XExpandableComponent::C_perChOutputTag, "PER_OUTPUT" },
        { &XExpandableComponent::C_perChFreqTag, "PER_FREQUENCY" },
        { &XExpandableComponent::C_perChCardTag, "PER_CARD" },
        { &XExpandableComponent::C_perChDirTag, "CHANNEL_DIRECTION" },
        { &XExpandableComponent::C_multiXOffsetTag, "MULTI_X_OFFSET" },
        { &XExpandableComponent::C_multiYOffsetTag, "MULTI_Y_OFFSET" },
        { &XModuleConnectivityComponent::C_numInGroupTag, "NUM_IN" },
        { &XModuleConnectivityComponent::C_numOutGroupTag, "NUM_OUT" },
        { &XIO::C_ioLabelTag, "LBL" },
        { &XIO::C_ioBaseLabelTag, "BLBL" },
        { &XIO::C_ioPointTypeTag, "PT" },
        { &XIO::C_ioInOutTag, "IO" },
        { &XIO::C_ioPointNumTag, "NU" },
        { &XIO::C_ioGroupTypeTag, "GT" },
        { &XIO::C_ioGroupIndexTag, "GI" },
        { &XLink::C_linkBehaviorTag, "B" },
        { &XLink::C_linkSourceCompIDTag, "SRCID" },
        { &XLink::C_linkDestCompIDTag, "DSTID" },
        { &XLink::C_linkSourceOutIndexTag, "SRCIDX" },
        { &XLink::C_linkDestInIndexTag, "DSTIDX" },
        { &XLink::C_linkXStartTag, "SX" },
        { &XLink::C_linkYStartTag, "SY" },
        { &XLink::C_linkXEndTag, "EX" },
        { &XLink::C_linkYEndTag, "EY" },
        { &XLink::C_linkTypeTag, "T" },
        { &XLink::C_linkIsTagTag, "TAG" },
        { &XLink::C_linkTagNameTag, "TAG_N" },
    };

    for (const auto& [tag, name] : tags)
    {
        int attributes = 0;
        EXPECT_EQ (xwriteAndReadBack (*tag, name, "17", attributes), "17") << name;
        EXPECT_EQ (attributes, 1) << name;
    }
}

TEST (ComponentConstants, PartialTagsBuildNumberedAttributeNames)
{
    const std::pair<juce::String, const char*> numbered[] =
    {
        // Link corners: the third corner is P2X / P2Y.
        { XLink::C_linkPointTag + juce::String (2) + XLink::C_linkXCoordTag, "P2X" },
        { XLink::C_linkPointTag + juce::String (2) + XLink::C_linkYCoordTag, "P2Y" },

        // User point counts per point type.
        { XModuleConnectivityComponent::C_numUserInTag + juce::String (17) + "=\"", "U_IN_17" },
        { XModuleConnectivityComponent::C_numUserOutTag + juce::String (0) + "=\"", "U_OUT_0" },
    };

    for (const auto& [tag, name] : numbered)
    {
        int attributes = 0;
        EXPECT_EQ (xwriteAndReadBack (tag, name, "-3", attributes), "-3") << name;
        EXPECT_EQ (attributes, 1) << name;
    }
}

TEST (ComponentConstants, DefaultColourNamesAreKnownToTheToolkit)
{
    const auto fallback = juce::Colours::hotpink;

    EXPECT_EQ (juce::Colours::findColourForName (XComponent::C_blackColourName, fallback), juce::Colours::black);
    EXPECT_EQ (juce::Colours::findColourForName (XComponent::C_whiteColourName, fallback), juce::Colours::white);
    EXPECT_EQ (juce::Colours::findColourForName (XComponent::C_darkGreyColourName, fallback), juce::Colours::darkslategrey);

    // The transparent names are ours, no toolkit colours: none may read as one, and each is
    // told apart from the others.
    const juce::StringArray transparentNames { XComponent::C_transparentBlackName, XComponent::C_transparentWhiteName,
                                               XComponent::C_transparentName };

    for (const auto& name : transparentNames)
        EXPECT_EQ (juce::Colours::findColourForName (name, fallback), fallback) << name;

    auto distinct = transparentNames;
    distinct.removeDuplicates (true);
    EXPECT_EQ (distinct.size(), 3);
}

TEST (ComponentConstants, IOTypeNamesAndTheirBoundsCheckedLookup)
{
    const char* expected[] =
    {
        "Audio", "Logic", "Dante", "Net Logic", "Audio", "Logic", "Control", "Net Control", "Control",
        "Network", "RS232", "RS485", "POT", "Dante Detail", "H/W Audio", "H/W Logic", "H/W Control",
        "Controller Logic", "Controller Numeric", "Controller Byte Stream", "USB"
    };

    static_assert (sizeof (expected) / sizeof (expected[0]) == XComponentConstants::C_numIOTypes);

    for (int type = 0; type < XComponentConstants::C_numIOTypes; ++type)
    {
        EXPECT_EQ (XIO::C_IOTypeName[type], expected[type]) << type;
        EXPECT_EQ (XComponentConstants::XgetIOTypeName (type), expected[type]) << type;
    }

    // 21 is what a point read without "PT" carries; anything a file holds must be safe to look up.
    for (int type : { 21, -1, 1000, std::numeric_limits<int>::min() })
    {
        EXPECT_TRUE (XComponentConstants::XgetIOTypeName (type).isEmpty()) << type;
        EXPECT_TRUE (XComponentConstants::XgetIOTypeTagPrefix (type).isEmpty()) << type;
    }
}

TEST (ComponentConstants, DefaultPointLabelsAreTheTypeNameAndTheNumberInsideAndBeyondTheSharedOnes)
{
    struct Case { int type, index; const char* label; };
    const Case cases[] =
    {
        { 0, 0, "Audio 1" }, { 1, 7, "Logic 8" }, { 3, 127, "Net Logic 128" }, { 3, 128, "Net Logic 129" },
        { 20, 999, "USB 1000" }, { 13, 0, "Dante Detail 1" }, { 0, -1, "Audio 0" }
    };

    for (const auto& c : cases)
        EXPECT_EQ (XComponentConstants::XgetDefaultPointLabel (c.type, c.index), c.label) << c.type << " " << c.index;
}

TEST (ComponentConstants, EachIOTypeMapsToItsPointClassInTheFactoryTable)
{
    const char* pointClass[] =
    {
        "XLocalAudioIO", "XLocalLogicIO", "XSystemNetworkAudioIO", "XSystemNetworkLogicIO", "XSystemAudioIO",
        "XSystemLogicIO", "XLocalControlIO", "XSystemNetworkControlIO", "XSystemControlIO", "XSystemEthernetIO",
        "XSystemRS232IO", "XSystemRS485IO", "XSystemPotIO", "XSystemDanteConnectionDetailIO", "XDSPPhysicalAudioIO",
        "XDSPPhysicalLogicIO", "XDSPPhysicalControlIO", "XCtlLogicIO", "XCtlNumericIO", "XCtlByteStreamIO", "XSystemUSBIO"
    };

    const char* prefix[] =
    {
        "LA", "LL", "NA", "NL", "SA", "SL", "LC", "NC", "SC", "SE", "S232", "S485", "SPOT", "DD", "PA", "PL", "PC",
        "CL", "CN", "CB", "SUSB"
    };

    for (int type = 0; type < XComponentConstants::C_numIOTypes; ++type)
    {
        EXPECT_EQ ((int) XIO::C_IOTypeToObjectID[type], 280000 + type);

        const auto* row = XObjectFactory::XfindRow ((int) XIO::C_IOTypeToObjectID[type]);
        ASSERT_NE (row, nullptr) << type;
        EXPECT_STREQ (row->className, pointClass[type]);
        EXPECT_EQ (row->argument, XObjectFactory::ArgumentKind::none);

        EXPECT_EQ (XComponentConstants::XgetIOTypeTagPrefix (type), prefix[type]);
    }
}

TEST (ComponentConstants, CardAndUserPointTypeTables)
{
    const int cardTypes[] = { 4, 2, 5, 3, 8, 7, 9, 10, 11, 12, 13, 20 };
    const int userTypes[] = { 0, 1, 6, 17, 18, 19 };

    for (int kind = 0; kind < 12; ++kind)
        EXPECT_EQ ((int) XDeviceIOCard::C_IOTypeMapping[kind], cardTypes[kind]) << kind;

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ ((int) XModuleConnectivityComponent::C_userPointTypes[i], userTypes[i]) << i;

    EXPECT_TRUE (XDeviceIOCard::C_emptyLabel.isEmpty());
}

//==============================================================================
namespace
{
    struct PointKind
    {
        const char* name;
        const juce::String* inputs;
        const juce::String* outputs;
        const juce::String* inOuts;
        int length;

        Side classify (const juce::String& tag) const
        {
            return XComponentConstants::XclassifyPointTag (tag, inputs, outputs, inOuts, length);
        }
    };

    const PointKind dsp { "DSP", XIO::C_DSPAllowedInputIO, XIO::C_DSPAllowedOutputIO, XIO::C_DSPAllowedInputOutputIO,
                          XComponentConstants::C_DSPAllowedIOCount };
    const PointKind ctl { "CTL", XIO::C_CTLAllowedInputIO, XIO::C_CTLAllowedOutputIO, XIO::C_CTLAllowedInputOutputIO,
                          XComponentConstants::C_CTLAllowedIOCount };
    const PointKind sys { "System", XIO::C_SystemAllowedInputIO, XIO::C_SystemAllowedOutputIO,
                          XIO::C_SystemAllowedInputOutputIO, XComponentConstants::C_SystemAllowedIOCount };
    const PointKind dev { "Device", XIO::C_DeviceAllowedInputIO, XIO::C_DeviceAllowedOutputIO,
                          XIO::C_DeviceAllowedInputOutputIO, XComponentConstants::C_DeviceAllowedIOCount };
}

TEST (ComponentConstants, AcceptedPointTagsPerKindOfComponent)
{
    struct Case { const PointKind* kind; const char* tag; Side side; };

    const Case cases[] =
    {
        // System-view components and devices keep network-control and USB points on their sides.
        { &sys, "NC_IN", Side::input }, { &sys, "NC_OUT", Side::output },
        { &sys, "SUSB_IN", Side::input }, { &sys, "SUSB_OUT", Side::output },
        { &dev, "NC_IN", Side::input }, { &dev, "NC_OUT", Side::output },
        { &dev, "SUSB_IN", Side::input }, { &dev, "SUSB_OUT", Side::output },
        { &sys, "S232_INOUT", Side::input }, { &dev, "SE_INOUT", Side::input },
        { &sys, "LA_IN", Side::none },

        // DSP modules: in-out points load as inputs, card points have no in-out form.
        { &dsp, "LA_INOUT", Side::input }, { &dsp, "PA_IN", Side::input }, { &dsp, "SC_OUT", Side::output },
        { &dsp, "PA_INOUT", Side::none }, { &dsp, "", Side::none },

        // Control-logic blocks take only their own three kinds.
        { &ctl, "SA_IN", Side::none }, { &ctl, "CB_INOUT", Side::input }, { &ctl, "CN_OUT", Side::output },

        // Case matters.
        { &dsp, "la_in", Side::none }, { &sys, "Sa_Out", Side::none },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.kind->classify (c.tag), c.side) << c.kind->name << " " << c.tag;

    // A Dante connection detail point is accepted by no kind.
    for (const auto* kind : { &dsp, &ctl, &sys, &dev })
        for (auto* tag : { "DD_IN", "DD_OUT", "DD_INOUT" })
            EXPECT_EQ (kind->classify (tag), Side::none) << kind->name << " " << tag;
}

TEST (ComponentConstants, AcceptedTagsAreTypePrefixPlusDirection)
{
    juce::StringArray wellFormed;

    for (int type = 0; type < XComponentConstants::C_numIOTypes; ++type)
        for (auto* suffix : { &XComponentConstants::C_inputTagSuffix, &XComponentConstants::C_outputTagSuffix,
                              &XComponentConstants::C_inOutTagSuffix })
            wellFormed.add (XComponentConstants::C_IOTypeTagPrefix[type] + *suffix);

    for (const auto* kind : { &dsp, &ctl, &sys, &dev })
    {
        for (int i = 0; i < kind->length; ++i)
        {
            EXPECT_TRUE (kind->inputs[i].endsWith ("_IN") && wellFormed.contains (kind->inputs[i])) << kind->inputs[i];
            EXPECT_TRUE (kind->outputs[i].endsWith ("_OUT") && wellFormed.contains (kind->outputs[i])) << kind->outputs[i];
            EXPECT_TRUE (kind->inOuts[i].isEmpty()
                         || (kind->inOuts[i].endsWith ("_INOUT") && wellFormed.contains (kind->inOuts[i]))) << kind->inOuts[i];
        }
    }

    // The only empty entries are the three card slots of the DSP in-out table.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (XIO::C_DSPAllowedInputOutputIO[i].isEmpty(), i >= 6) << i;
}

TEST (ComponentConstants, ClassifyingWithMissingTablesMatchesNothing)
{
    EXPECT_EQ (XComponentConstants::XclassifyPointTag ("SA_IN", nullptr, nullptr, nullptr, 11), Side::none);
    EXPECT_EQ (XComponentConstants::XclassifyPointTag ("SA_IN", XIO::C_SystemAllowedInputIO, XIO::C_SystemAllowedOutputIO,
                                                       XIO::C_SystemAllowedInputOutputIO, 0), Side::none);
}
