#include "model/definitions/XObjectDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

//==============================================================================
juce::String XObjectDefinition::XreadText (const juce::XmlElement& element, const juce::String& attribute)
{
    // juce::XmlElement walks its attributes in document order, so a repeated name yields its first value.
    return element.getStringAttribute (attribute);
}

int XObjectDefinition::XreadInt (const juce::XmlElement& element, const juce::String& attribute, int fallback)
{
    if (! element.hasAttribute (attribute))
        return fallback;

    return XUtility::XparseInt (element.getStringAttribute (attribute));
}

bool XObjectDefinition::XreadFlag (const juce::XmlElement& element, const juce::String& attribute)
{
    return element.getStringAttribute (attribute) == "TRUE";
}

//==============================================================================
unsigned int XObjectDefinition::XloadXML (juce::XmlElement* element)
{
    if (element == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XObjectDeifnition->XloadXML: XML element is null. Definition Skipped!");
        return 0;
    }

    definitionID = (unsigned int) XreadInt (*element, "ID");

    if (definitionID == 0 && ! zeroIDAccepted)
    {
        XLogger::Xlog (XLogLevelError, "XObjectDeifnition->XloadXML: Cannot find definition ID. Definition Skipped!");
        return 0;
    }

    hidden = XreadFlag (*element, "HIDDEN");
    name = XreadText (*element, "NAME");
    description = XreadText (*element, "DESC");
    category1 = XreadText (*element, "CAT1");
    category2 = XreadText (*element, "CAT2");
    return definitionID;
}

unsigned int XManufacturerDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XObjectDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    manufacturer = XreadText (*element, "MANUFACTURER");
    brands = XreadText (*element, "OEM");
    regions = XreadText (*element, "REGION");
    return id;
}

unsigned int XDragableDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XManufacturerDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    image = XreadText (*element, "IMAGE");
    dragCursor = XreadText (*element, "DRAG_CUR");
    dragType = XreadText (*element, "DRAG_TYPE");
    displayOrder = XreadInt (*element, "DISPLAY_ORDER");
    limitedToContainer = XreadFlag (*element, "LIMITED_OBJ");
    totalLimit = XreadInt (*element, "TOTAL_LIMIT");
    return id;
}
