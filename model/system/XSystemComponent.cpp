#include "model/system/XSystemComponent.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XComponentDefinitions.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"
#include "foundation/export/XDxfDocWriter.h"

void XSystemComponent::XobjectInitialize()
{
    XModuleConnectivityComponent::XobjectInitialize();

    allowedInputNames = XIO::C_SystemAllowedInputIO;
    allowedOutputNames = XIO::C_SystemAllowedOutputIO;
    allowedInOutNames = XIO::C_SystemAllowedInputOutputIO;
    numAllowedNames = XIO::C_numSystemAllowedIO;

    pasteTargets |= C_pasteTargetProject;
}

bool XSystemComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XModuleConnectivityComponent::XloadXMLAttribute (element);
    return true;
}

bool XSystemComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<COMPONENT")
        && XConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</COMPONENT>");
}

bool XSystemComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool flag2)
{
    XModuleConnectivityComponent::XloadPropertyAttributes (list, editing, flag2);
    list.XaddPropertyData (QueltaPropertyIDManufacturer, ! editing, juce::var (overrideManufacturer));
    list.XaddPropertyData (QueltaPropertyIDModel, ! editing, juce::var (overrideModel));
    return true;
}

juce::String XSystemComponent::XgetPictureName() const
{
    if (auto* systemDefinition = dynamic_cast<const XSystemComponentDefinition*> (definition))
        return systemDefinition->image;

    return {};
}

bool XSystemComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                           juce::Point<int>* extent, unsigned int& handle, unsigned int colour)
{
    XNamedComponent::XprintDXFAttribute (stream, origin, extent, handle, colour);

    if (! XDxfDocWriter::C_classDXFInitialized)
        XDxfDocWriter::C_classDXFInitialized = true;

    const auto picture = XgetPictureName();

    // A component without a picture (the generic one) shows its frame and name only.
    if (origin == nullptr || picture.isEmpty())
        return true;

    auto* entry = XDxfDocWriter::XaddImage (picture, handle);
    XDxfDocWriter::XwriteImage (stream, handle, { origin->x + x + 3, origin->y - y - 19 }, width - 4, entry);
    return true;
}

void XSystemComponent::XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                                     bool newItem, int& itemNumber, int& subNumber)
{
    if (record == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSystemComponent::XfillBOMList: null bomData");
        return;
    }

    record->manufacturer = &overrideManufacturer;
    record->model = &overrideModel;
    XModuleConnectivityComponent::XfillBOMList (record, addToList, added, list, newItem, itemNumber, subNumber);
}
