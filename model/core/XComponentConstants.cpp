// The class constants of the component model: every attribute tag, colour name, IO type name
// and accepted point tag that the component classes write and read. They are the vocabulary of
// the project and device files, so they are kept together here as data; the owner classes only
// declare them.
//
// Attribute tags hold the start of an attribute as written: a blank, the name, '=' and '"'.

#include "model/core/XComponentConstants.h"
#include "model/core/QueltaObjectID.h"
#include "model/core/connectivity/QueltaIOType.h"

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
#include "foundation/XUtility.h"

#include <vector>

//==============================================================================
// XComponent

const juce::String XComponent::C_componentIDTag          { " COMP_ID=\"" };
const juce::String XComponent::C_displayOrderTag         { " DISPLAY_ORDER=\"" };
const juce::String XComponent::C_nonEditTag              { " NON_EDITABLE=\"" };
const juce::String XComponent::C_overrideModelTag        { " O_MODEL=\"" };
const juce::String XComponent::C_overrideManufacturerTag { " O_MANUFACTURER=\"" };

// Colour names as juce::Colours::findColourForName understands them.
const juce::String XComponent::C_blackColourName         { "black" };
const juce::String XComponent::C_whiteColourName         { "white" };
const juce::String XComponent::C_darkGreyColourName      { "darkslategrey" };
const juce::String XComponent::C_transparentBlackName    { "transparentBlack" };
const juce::String XComponent::C_transparentWhiteName    { "transparentWhite" };
const juce::String XComponent::C_transparentName         { "transparent" };

//==============================================================================
// XSizableComponent

const juce::String XSizableComponent::C_compXTag           { " X=\"" };
const juce::String XSizableComponent::C_compYTag           { " Y=\"" };
const juce::String XSizableComponent::C_compWidthTag       { " WIDTH=\"" };
const juce::String XSizableComponent::C_compHeightTag      { " HEIGHT=\"" };
const juce::String XSizableComponent::C_compColorTag       { " COMP_COLOR=\"" };
const juce::String XSizableComponent::C_compBorderColorTag { " BORDER_COLOR=\"" };
const juce::String XSizableComponent::C_compTextColorTag   { " TEXT_COLOR=\"" };
const juce::String XSizableComponent::C_compFontSizeTag    { " F_SIZE=\"" };

//==============================================================================
// XNamedComponent

const juce::String XNamedComponent::C_compNameTag { " NAME=\"" };

//==============================================================================
// XComponentEditingAttributes


const juce::String XComponentEditingAttributes::C_editorXTag      { " X=\"" };
const juce::String XComponentEditingAttributes::C_editorXYTag     { " Y=\"" };
const juce::String XComponentEditingAttributes::C_editorWidthTag  { " WIDTH=\"" };
const juce::String XComponentEditingAttributes::C_editorHeightTag { " HEIGHT=\"" };
const juce::String XComponentEditingAttributes::C_editorScaleTag  { " SCALE=\"" };

//==============================================================================
// XExpandableComponent


const juce::String XExpandableComponent::C_dynMaxOffsetTag   { " DYN_MAX_OFFSET=\"" };
const juce::String XExpandableComponent::C_dynInputMaxTag    { " DYN_INPUT_MAX=\"" };
const juce::String XExpandableComponent::C_dynOutputMaxTag   { " DYN_OUTPUT_MAX=\"" };
const juce::String XExpandableComponent::C_dynFreqMaxTag     { " DYN_FREQ_MAX=\"" };
const juce::String XExpandableComponent::C_dynInputLabelTag  { " DYN_INPUT_LABEL=\"" };
const juce::String XExpandableComponent::C_dynOutputLabelTag { " DYN_OUTPUT_LABEL=\"" };
const juce::String XExpandableComponent::C_hasDynNameTag     { " HAS_DYN_NAME=\"" };
const juce::String XExpandableComponent::C_perChInputTag     { " PER_INPUT=\"" };
const juce::String XExpandableComponent::C_perChOutputTag    { " PER_OUTPUT=\"" };
const juce::String XExpandableComponent::C_perChFreqTag      { " PER_FREQUENCY=\"" };
const juce::String XExpandableComponent::C_perChCardTag      { " PER_CARD=\"" };
const juce::String XExpandableComponent::C_perChDirTag       { " CHANNEL_DIRECTION=\"" };
const juce::String XExpandableComponent::C_multiXOffsetTag   { " MULTI_X_OFFSET=\"" };
const juce::String XExpandableComponent::C_multiYOffsetTag   { " MULTI_Y_OFFSET=\"" };

//==============================================================================
// XConnectivityComponent


const juce::String XConnectivityComponent::C_numInPointTag    { " NUM_IN_IO=\"" };
const juce::String XConnectivityComponent::C_numOutPointTag   { " NUM_OUT_IO=\"" };
const juce::String XConnectivityComponent::C_inOffsetTag      { " IN_OFFSET=\"" };
const juce::String XConnectivityComponent::C_outOffsetTag     { " OUT_OFFSET=\"" };
const juce::String XConnectivityComponent::C_chOffsetDoneTag  { " CH_OFFSET_DONE=\"" };

//==============================================================================
// XModuleConnectivityComponent


const juce::String XModuleConnectivityComponent::C_numInGroupTag  { " NUM_IN=\"" };
const juce::String XModuleConnectivityComponent::C_numOutGroupTag { " NUM_OUT=\"" };

// Only the start of the attribute: the writer appends the IO type number, '=' and '"'.
const juce::String XModuleConnectivityComponent::C_numUserInTag   { " U_IN_" };
const juce::String XModuleConnectivityComponent::C_numUserOutTag  { " U_OUT_" };

// The point types whose counts the user chooses on a module.
const QueltaIOType XModuleConnectivityComponent::C_userPointTypes[6] =
{
    QueltaIOTypeLocalAudio, QueltaIOTypeLocalLogic, QueltaIOTypeLocalControl,
    QueltaIOTypeControllerLogic, QueltaIOTypeControllerNumeric, QueltaIOTypeControllerByteStream
};

//==============================================================================
// XIO


const juce::String XIO::C_ioLabelTag      { " LBL=\"" };
const juce::String XIO::C_ioBaseLabelTag  { " BLBL=\"" };
const juce::String XIO::C_ioPointTypeTag  { " PT=\"" };
const juce::String XIO::C_ioInOutTag      { " IO=\"" };
const juce::String XIO::C_ioPointNumTag   { " NU=\"" };
const juce::String XIO::C_ioGroupTypeTag  { " GT=\"" };
const juce::String XIO::C_ioGroupIndexTag { " GI=\"" };

// Display names by IO type ("PT"); bill-of-material texts and default card point labels.
const juce::String XIO::C_IOTypeName[21] =
{
    "Audio", "Logic", "Dante", "Net Logic", "Audio", "Logic", "Control", "Net Control",
    "Control", "Network", "RS232", "RS485", "POT", "Dante Detail", "H/W Audio", "H/W Logic",
    "H/W Control", "Controller Logic", "Controller Numeric", "Controller Byte Stream", "USB"
};

// The point element tags each kind of connectable component accepts, index by index.
// DSP modules: card points have no in-out form, hence the three empty in-out entries.
const juce::String XIO::C_DSPAllowedInputIO[9] =
    { "LA_IN", "LL_IN", "LC_IN", "PA_IN", "PL_IN", "PC_IN", "SA_IN", "SL_IN", "SC_IN" };
const juce::String XIO::C_DSPAllowedOutputIO[9] =
    { "LA_OUT", "LL_OUT", "LC_OUT", "PA_OUT", "PL_OUT", "PC_OUT", "SA_OUT", "SL_OUT", "SC_OUT" };
const juce::String XIO::C_DSPAllowedInputOutputIO[9] =
    { "LA_INOUT", "LL_INOUT", "LC_INOUT", "SA_INOUT", "SL_INOUT", "SC_INOUT", "", "", "" };

const juce::String XIO::C_CTLAllowedInputIO[3]       = { "CL_IN", "CN_IN", "CB_IN" };
const juce::String XIO::C_CTLAllowedOutputIO[3]      = { "CL_OUT", "CN_OUT", "CB_OUT" };
const juce::String XIO::C_CTLAllowedInputOutputIO[3] = { "CL_INOUT", "CN_INOUT", "CB_INOUT" };

// System-view components and devices accept the same points.
const juce::String XIO::C_SystemAllowedInputIO[11] =
    { "SA_IN", "SL_IN", "SC_IN", "NA_IN", "NL_IN", "NC_IN", "SE_IN", "S232_IN", "S485_IN", "SPOT_IN", "SUSB_IN" };
const juce::String XIO::C_SystemAllowedOutputIO[11] =
    { "SA_OUT", "SL_OUT", "SC_OUT", "NA_OUT", "NL_OUT", "NC_OUT", "SE_OUT", "S232_OUT", "S485_OUT", "SPOT_OUT", "SUSB_OUT" };
const juce::String XIO::C_SystemAllowedInputOutputIO[11] =
    { "SA_INOUT", "SL_INOUT", "SC_INOUT", "NA_INOUT", "NL_INOUT", "NC_INOUT", "SE_INOUT", "S232_INOUT",
      "S485_INOUT", "SPOT_INOUT", "SUSB_INOUT" };

const juce::String XIO::C_DeviceAllowedInputIO[11] =
    { "SA_IN", "SL_IN", "SC_IN", "NA_IN", "NL_IN", "NC_IN", "SE_IN", "S232_IN", "S485_IN", "SPOT_IN", "SUSB_IN" };
const juce::String XIO::C_DeviceAllowedOutputIO[11] =
    { "SA_OUT", "SL_OUT", "SC_OUT", "NA_OUT", "NL_OUT", "NC_OUT", "SE_OUT", "S232_OUT", "S485_OUT", "SPOT_OUT", "SUSB_OUT" };
const juce::String XIO::C_DeviceAllowedInputOutputIO[11] =
    { "SA_INOUT", "SL_INOUT", "SC_INOUT", "NA_INOUT", "NL_INOUT", "NC_INOUT", "SE_INOUT", "S232_INOUT",
      "S485_INOUT", "SPOT_INOUT", "SUSB_INOUT" };

// The object-type ID of each IO type's point class, for creating points through the factory.
const QueltaObjectID XIO::C_IOTypeToObjectID[21] =
{
    (QueltaObjectID) 280000, (QueltaObjectID) 280001, (QueltaObjectID) 280002, (QueltaObjectID) 280003,
    (QueltaObjectID) 280004, (QueltaObjectID) 280005, (QueltaObjectID) 280006, (QueltaObjectID) 280007,
    (QueltaObjectID) 280008, (QueltaObjectID) 280009, (QueltaObjectID) 280010, (QueltaObjectID) 280011,
    (QueltaObjectID) 280012, (QueltaObjectID) 280013, (QueltaObjectID) 280014, (QueltaObjectID) 280015,
    (QueltaObjectID) 280016, (QueltaObjectID) 280017, (QueltaObjectID) 280018, (QueltaObjectID) 280019,
    (QueltaObjectID) 280020
};

//==============================================================================
// XLink


const juce::String XLink::C_linkBehaviorTag       { " B=\"" };
const juce::String XLink::C_linkSourceCompIDTag   { " SRCID=\"" };
const juce::String XLink::C_linkDestCompIDTag     { " DSTID=\"" };
const juce::String XLink::C_linkSourceOutIndexTag { " SRCIDX=\"" };
const juce::String XLink::C_linkDestInIndexTag    { " DSTIDX=\"" };
const juce::String XLink::C_linkXStartTag         { " SX=\"" };
const juce::String XLink::C_linkYStartTag         { " SY=\"" };
const juce::String XLink::C_linkXEndTag           { " EX=\"" };
const juce::String XLink::C_linkYEndTag           { " EY=\"" };
const juce::String XLink::C_linkTypeTag           { " T=\"" };
const juce::String XLink::C_linkIsTagTag          { " TAG=\"" };
const juce::String XLink::C_linkTagNameTag        { " TAG_N=\"" };

// Corner points: " P" + index + "X=\"" (or "Y=\""), giving P0X, P0Y, P1X...
const juce::String XLink::C_linkPointTag          { " P" };
const juce::String XLink::C_linkXCoordTag         { "X=\"" };
const juce::String XLink::C_linkYCoordTag         { "Y=\"" };

//==============================================================================
// XDeviceIOCard


// The point type of each of the twelve kinds of card point, in the card's slot order.
const QueltaIOType XDeviceIOCard::C_IOTypeMapping[12] =
{
    QueltaIOTypeSystemAudio, QueltaIOTypeNetworkAudio, QueltaIOTypeSystemLogic, QueltaIOTypeNetworkLogic,
    QueltaIOTypeSystemControl, QueltaIOTypeNetworkControl, QueltaIOTypeEthernet, QueltaIOTypeRS232,
    QueltaIOTypeRS485, QueltaIOTypePot, QueltaIOTypeDanteDetail, QueltaIOTypeUSB
};

const juce::String XDeviceIOCard::C_emptyLabel;

//==============================================================================
// Lookups

const juce::String XComponentConstants::C_IOTypeTagPrefix[C_numIOTypes] =
{
    "LA", "LL", "NA", "NL", "SA", "SL", "LC", "NC", "SC", "SE", "S232",
    "S485", "SPOT", "DD", "PA", "PL", "PC", "CL", "CN", "CB", "SUSB"
};

const juce::String XComponentConstants::C_inputTagSuffix  { "_IN" };
const juce::String XComponentConstants::C_outputTagSuffix { "_OUT" };
const juce::String XComponentConstants::C_inOutTagSuffix  { "_INOUT" };

namespace
{
    const juce::String& xemptyText()
    {
        static const juce::String empty;
        return empty;
    }
}

const juce::String& XComponentConstants::XgetIOTypeName (int ioType) noexcept
{
    if (ioType >= 0 && ioType < C_numIOTypes)
        return XIO::C_IOTypeName[ioType];

    return xemptyText();
}

juce::String XComponentConstants::XgetDefaultPointLabel (int ioType, int pointIndex)
{
    constexpr int C_numSharedLabels = 128;

    static const auto shared = []
    {
        std::vector<juce::String> labels ((size_t) (C_numIOTypes * C_numSharedLabels));

        for (int type = 0; type < C_numIOTypes; ++type)
            for (int i = 0; i < C_numSharedLabels; ++i)
                labels[(size_t) (type * C_numSharedLabels + i)] = XIO::C_IOTypeName[type] + " " + juce::String (i + 1);

        return labels;
    }();

    if (ioType >= 0 && ioType < C_numIOTypes && juce::isPositiveAndBelow (pointIndex, C_numSharedLabels))
        return shared[(size_t) (ioType * C_numSharedLabels + pointIndex)];

    return XgetIOTypeName (ioType) + " " + juce::String (pointIndex + 1);
}

const juce::String& XComponentConstants::XgetIOTypeTagPrefix (int ioType) noexcept
{
    if (ioType < 0 || ioType >= C_numIOTypes)
        return xemptyText();

    return C_IOTypeTagPrefix[ioType];
}

XComponentConstants::PointSide XComponentConstants::XclassifyPointTag (const juce::String& tag,
                                                                       const juce::String* inputTags,
                                                                       const juce::String* outputTags,
                                                                       const juce::String* inOutTags,
                                                                       int length)
{
    if (inputTags == nullptr || outputTags == nullptr || inOutTags == nullptr || tag.isEmpty())
        return PointSide::none;

    // In-out points live in the input list, so an in-out match loads as an input.
    for (int i = 0; i < length; ++i)
    {
        if (XUtility::XsameText (tag, inputTags[i]) || XUtility::XsameText (tag, inOutTags[i]))
            return PointSide::input;

        if (XUtility::XsameText (tag, outputTags[i]))
            return PointSide::output;
    }

    return PointSide::none;
}
