// The Devozi family's XML attributes, properties, DXF block and bill-of-material row.

#include "model/devices/XDevoziBaseDevice.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/identities/device/XDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"


namespace
{
    /** A card's text in the bill of material: its order code, else its description, else its
        name. Boards sharing an order code are one line item. */
    juce::String xcardLabel (const XDeviceIOCard* card)
    {
        if (card == nullptr || card->definition == nullptr)
            return {};

        const auto& board = *card->definition;

        if (board.orderCode.isNotEmpty())
            return board.orderCode;

        return board.description.isNotEmpty() ? board.description : board.name;
    }
}

//==============================================================================
// XML

bool XDevoziBaseDevice::XloadXML (juce::XmlElement* element)
{
    if (! XCardConnectivityComponent::XloadXML (element))
        return false;

    // A device that is not known right now stays unmapped and keeps the ID for the next save.
    if (initialised && mappedDeviceID > 0)
    {
        const auto storedID = mappedDeviceID;

        if (! xmapPhysicalDeviceQuietly (storedID))
            mappedDeviceID = storedID;
    }

    return true;
}

bool XDevoziBaseDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XCardConnectivityComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    xreadMappingAttributes (*element);
    return true;
}

bool XDevoziBaseDevice::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XCardConnectivityComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    return xwriteMappingAttributes (stream);
}

//==============================================================================
// Properties

bool XDevoziBaseDevice::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XCardConnectivityComponent::XloadPropertyAttributes (list, flag1, flag2);

    XaddMakerProperties (list, XgetDeviceDefinition(), overrideManufacturer, overrideModel, flag1 && flag2 && ! nonEditable);
    return true;
}

//==============================================================================
// DXF

bool XDevoziBaseDevice::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                            juce::Point<int>* extent, unsigned int& handle, unsigned int colour)
{
    XCardConnectivityComponent::XprintDXFAttribute (stream, origin, extent, handle, colour);

    if (origin == nullptr)
        return true;

    // The device picture below the name bar; a device without one (or a picture the writer
    // cannot find) leaves the block as it is.
    if (const auto picture = XgetDeviceImageName(); picture.isNotEmpty())
    {
        auto* entry = XDxfDocWriter::XaddImage (picture, handle);
        XDxfDocWriter::XwriteImage (stream, handle, { x + origin->x + 3, origin->y - y - 19 }, width - 4, entry);
    }

    if (! XisSupportConfigMapping())
        return true;

    const bool mapped = mappedDeviceID != 0 && mappedPhysicalDevice != nullptr;
    juce::String text ("Mac : Not Mapped");

    if (mapped)
        text = "Mac : " + (mappedPhysicalDevice->proxyIdentity != nullptr ? mappedPhysicalDevice->proxyIdentity->ipText
                                                                          : juce::String());

    XDxfDocWriter::XwriteString (stream, handle, text, { x + origin->x + 3, origin->y - (y + height) + 12 }, width - 6, 10,
                                 5.0f, QueltaDXFStringAlignmentMiddleCentre, mapped ? C_mappedColour : C_unmappedColour);
    return true;
}

//==============================================================================
// Bill of material

void XDevoziBaseDevice::XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                                      bool newItem, int& itemNumber, int& subNumber)
{
    if (record == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziBaseDevice::XfillBOMList: null bomData");
        return;
    }

    auto* d = XgetDeviceDefinition();
    XsetMakerOfBOMRow (*record, d, overrideManufacturer, overrideModel);

    XCardConnectivityComponent::XfillBOMList (record, addToList, added, list, newItem, itemNumber, subNumber);

    if (d == nullptr)
        return;

    juce::String options;

    if (d->slotsConfigurable)
    {
        juce::StringArray labels;
        juce::Array<int> counts;

        for (int slot = 0; slot < d->slotCount; ++slot)
        {
            const auto label = xcardLabel (XgetSlotCard (slot));   // slots from 24 on count as empty

            if (label.isEmpty())
                continue;

            const int index = labels.indexOf (label);

            if (index >= 0)
                counts.set (index, counts[index] + 1);
            else
            {
                labels.add (label);
                counts.add (1);
            }
        }

        for (int i = 0; i < labels.size(); ++i)
            options << (i > 0 ? ", " : "") << juce::String (counts[i]) << " x (" << labels[i] << ")";
    }

    if (d->danteOptionAvailable)
    {
        if (options.isNotEmpty())
            options << ", ";

        options << "1 x (" << xcardLabel (danteCard.get()) << ")";
    }

    record->deviceOptions << options;
}
