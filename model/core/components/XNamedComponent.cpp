#include "model/core/components/XNamedComponent.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/core/components/XWebText.h"
#include "model/identities/XUniqueName.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"

const juce::String XNamedComponent::C_initialName { "Name" };

namespace
{
    constexpr int C_emptyNameMessage = 90;
    constexpr int C_nameUsedMessage = 155;
}

//==============================================================================
// Initialisation and cloning

void XNamedComponent::XobjectInitialize()
{
    name = C_initialName;
    XSizableComponent::XobjectInitialize();
}

void XNamedComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XSizableComponent::XobjectClone (target, flag);

    auto* named = dynamic_cast<XNamedComponent*> (target);

    if (named == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XNamedComponent::XobjectClone: Invalid object type!");
        return;
    }

    // The copy's name is made unique by the container that receives it.
    named->name = name;
}

//==============================================================================
// Naming

void XNamedComponent::XsetName (const juce::String& newName)
{
    name = newName;
}

bool XNamedComponent::XreplaceName (const juce::String& newName)
{
    if (newName == name)
        return true;

    if (parent == nullptr || ! parent->XholdsChildren())
    {
        XLogger::Xlog (XLogLevelError, "XNamedComponent::XreplaceName: Error container is null");
        return false;
    }

    auto* registry = parent->XgetChildNameRegistry();

    if (registry == nullptr)
    {
        name = newName;
        return true;
    }

    if (registry->XisNameUsed (newName))
    {
        XLogger::Xlog (XLogLevelError, "XNamedComponent::XreplaceName: Cannot use name :" + newName + " in container");
        return false;
    }

    registry->XaddName (newName);

    if (! registry->XisNameUsed (name))
    {
        XLogger::Xlog (XLogLevelError, "XNamedComponent::XreplaceName: Cannot release name :" + name + " in container");

        // The rename did not happen, so the new name must not stay taken.
        registry->XreleaseName (newName);
        return false;
    }

    registry->XreleaseName (name);
    name = newName;
    return true;
}

//==============================================================================
// XML

bool XNamedComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XSizableComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    if (name.isNotEmpty() && ! xwriteAttribute (stream, C_compNameTag, XXMLUtility::XconvertTextForXML (name)))
        return false;

    return true;
}

bool XNamedComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XSizableComponent::XloadXMLAttribute (element))
        return false;

    name = element->getStringAttribute ("NAME");
    return true;
}

//==============================================================================
// Properties

bool XNamedComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XSizableComponent::XloadPropertyAttributes (list, flag1, flag2);
    list.XaddPropertyData (QueltaPropertyIDName, ! (flag1 && flag2 && ! nonEditable), juce::var (name));
    return true;
}

bool XNamedComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XSizableComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id != QueltaPropertyIDName)
        return false;

    const auto newName = value.toString();

    if (newName == name)
        return false;

    if (newName.isEmpty())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyNameMessage));
        return false;
    }

    if (! XreplaceName (newName))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_nameUsedMessage));
        return false;
    }

    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// DXF

bool XNamedComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                          juce::Point<int>* extent, unsigned int& handle, unsigned int colour)
{
    XSizableComponent::XprintDXFAttribute (stream, origin, extent, handle, colour);

    if (origin == nullptr)
        return true;

    if (auto* container = dynamic_cast<XBaseContainer*> (this))
        if (container->ownPage)
            return true;

    const juce::Point<int> bar (x + origin->x + 3, origin->y - y - 2);

    XDxfDocWriter::XwriteFillRectangle (stream, handle, bar, width - 6, 15, 4, XgetColourRGB (componentColour));
    XDxfDocWriter::XwriteString (stream, handle, name, bar, width - 6, 15, (float) (fontSize / 2),
                                 QueltaDXFStringAlignmentMiddleCentre, XgetColourRGB (textColour));
    return true;
}

//==============================================================================
// Bill of material

void XNamedComponent::XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                                    bool newItem, int& itemNumber, int& subNumber)
{
    if (record == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XNamedComponent::XfillBOMList: null bomData");
        return;
    }

    // A reference to the member, not a copy: the row lives only as long as the component.
    record->deviceName = &name;
    XComponent::XfillBOMList (record, addToList, added, list, newItem, itemNumber, subNumber);
}

//==============================================================================
// Web panels

bool XNamedComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                         XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    if (! XSizableComponent::XgenerateWebFiles (htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    XWebText::Xwrite (scriptStream, "objLabel:" + XWebText::XquoteForScript (XUtility::XconvertLabelStringToWebLabelString (name)) + ",\n");
    return true;
}
