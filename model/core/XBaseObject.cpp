#include "model/core/XBaseObject.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XXMLUtility.h"

const juce::String XBaseObject::C_space { " " };
const juce::String XBaseObject::C_equalQuote { "=\"" };
const juce::String XBaseObject::C_endQuote { "\"" };
const juce::String XBaseObject::C_objectIDTag { " DEF_ID=\"" };

void XBaseObject::XobjectInitialize()
{
    displayOrder = -1;
    guiObjectID = QueltaObjectIDNone;
    undoHeld = false;
}

void XBaseObject::XobjectClone (XBaseObject* target, bool)
{
    if (target == nullptr)
        return;

    target->componentID = componentID;
    target->displayOrder = displayOrder;
    target->guiObjectID = guiObjectID;
}

bool XBaseObject::XloadXML (juce::XmlElement* element)
{
    return XloadXMLAttribute (element);
}

bool XBaseObject::XloadXMLAttribute (juce::XmlElement*)
{
    return true;
}

bool XBaseObject::XupdateXML (juce::OutputStream* stream, bool, bool flag2, bool flag3)
{
    if (! XupdateXMLAttribute (stream, flag2, flag3))
        return false;

    return XXMLUtility::XappendText (stream, ">");
}

bool XBaseObject::XupdateXMLAttribute (juce::OutputStream* stream, bool, bool)
{
    return XXMLUtility::XappendText (stream, C_objectIDTag + juce::String ((int) objectID) + C_endQuote);
}

bool XBaseObject::XloadPropertyAttributes (XPropertyDataList& list, bool, bool)
{
    list.XaddPropertyData (QueltaPropertyIDComponentID, true, juce::var ((int) componentID));
    return true;
}

bool XBaseObject::XupdatePropertyAttributes (QueltaPropertyID, juce::var&)
{
    return false;
}

bool XBaseObject::XprintDXF (juce::OutputStream* stream, juce::Point<int>* first, juce::Point<int>* second,
                             unsigned int& handle)
{
    return XprintDXFAttribute (stream, first, second, handle, 0xFF000000);
}

bool XBaseObject::XprintDXFAttribute (juce::OutputStream*, juce::Point<int>*, juce::Point<int>*, unsigned int&, unsigned int)
{
    return true;
}

void XBaseObject::XreMapObjectID (QueltaObjectID id)
{
    objectID = id;
}
