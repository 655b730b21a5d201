#include "network/protocols/generic/XGenericMessageDescription.h"
#include "network/protocols/generic/XGenericDescriptionText.h"
#include "foundation/XXMLUtility.h"

XGenericMessageDescription::~XGenericMessageDescription()
{
    xcleanup();
}

void XGenericMessageDescription::XloadXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    messageID = XGenericDescriptionText::XreadInt (*element, "ID", 0);
    name = element->getStringAttribute ("NAME");
    description = element->getStringAttribute ("DESC");
    lookupTableID = XGenericDescriptionText::XreadInt (*element, "LOOKUP_TABLE", -1);
    direction = XGenericDescriptionText::XreadInt (*element, "IN_OUT", X_MESSAGE_OUTGOING);

    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("FIELD"))
            xcreateField()->XloadXML (child);

    // A process proxy's ID is its position among all children of the message, fields included.
    int position = 0;

    for (auto* child : element->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase ("PROCESS_PROXY"))
            xcreateProcessingProxy()->XloadXML (child, position);

        ++position;
    }

    xregenerateDynamicProxyFieldList();
}

bool XGenericMessageDescription::XupdateXML (juce::OutputStream* stream) const
{
    if (! XXMLUtility::XappendText (stream, "\n<MSG")
        || ! XXMLUtility::XwriteAttribute (stream, "ID", juce::String (messageID))
        || ! XXMLUtility::XwriteAttribute (stream, "NAME", XXMLUtility::XconvertTextForXML (name))
        || ! XXMLUtility::XwriteAttribute (stream, "DESC", XXMLUtility::XconvertTextForXML (description))
        || (lookupTableID >= 0 && ! XXMLUtility::XwriteAttribute (stream, "LOOKUP_TABLE", juce::String (lookupTableID)))
        || ! XXMLUtility::XwriteAttribute (stream, "IN_OUT", juce::String (direction))
        || ! XXMLUtility::XappendText (stream, ">"))
        return false;

    for (auto* field : fields)
        if (! field->XupdateXML (stream))
            return false;

    for (auto* proxy : processProxies)
        if (! proxy->XupdateXML (stream))
            return false;

    return XXMLUtility::XappendText (stream, "\n</MSG>");
}

XGenericFieldDescription* XGenericMessageDescription::xcreateField()
{
    return fields.add (new XGenericFieldDescription());
}

XGenericProxyParamDescription* XGenericMessageDescription::xcreateProcessingProxy()
{
    return processProxies.add (new XGenericProxyParamDescription());
}

void XGenericMessageDescription::xregenerateDynamicProxyFieldList()
{
    dynamicProxyFields.clearQuick();

    for (auto* field : fields)
        if (field->isProxy)
            dynamicProxyFields.add (field);
}

void XGenericMessageDescription::xcleanup()
{
    dynamicProxyFields.clear();
    fields.clear();
    processProxies.clear();
}

void XGenericMessageDescription::XcopyFrom (const XGenericMessageDescription& other)
{
    if (&other == this)
        return;

    xcleanup();
    messageID = other.messageID;
    name = other.name;
    description = other.description;
    lookupTableID = other.lookupTableID;
    direction = other.direction;

    for (auto* field : other.fields)
        xcreateField()->XcopyFrom (*field);

    for (auto* proxy : other.processProxies)
        *xcreateProcessingProxy() = *proxy;

    xregenerateDynamicProxyFieldList();
}
