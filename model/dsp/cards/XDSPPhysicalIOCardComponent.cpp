#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"

#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

void XDSPPhysicalIOCardComponent::XobjectInitialize()
{
    XDSPCompilableComponent::XobjectInitialize();
    XinitializeCardKind ((unsigned int) objectID);
}

void XDSPPhysicalIOCardComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XDSPCompilableComponent::XobjectClone (target, flag);

    if (auto* copy = dynamic_cast<XDSPPhysicalIOCardComponent*> (target))
    {
        copy->ioType = ioType;
        copy->slotNumber = slotNumber;
        copy->ioBufferBase = ioBufferBase;
        copy->typeOrder = typeOrder;
        copy->pointsPerCard = pointsPerCard;
        copy->nameOverride = nameOverride;
        copy->isInputCard = isInputCard;
    }
}

bool XDSPPhysicalIOCardComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XDSPCompilableComponent::XloadXMLAttribute (element) || element == nullptr)
        return element == nullptr;

    XinitializeCardKind ((unsigned int) objectID);

    // A slot or count from a file only places and sizes the card; out-of-range values are
    // kept within what a device can hold, so they cannot size anything large.
    slotNumber = (unsigned int) juce::jlimit (0, 255, XUtility::XparseInt (element->getStringAttribute ("Slot")));
    pointsPerCard = xclampCount (XUtility::XparseInt (element->getStringAttribute ("PointsPerCard")), C_maxPointsPerCard,
                                 "PointsPerCard");
    typeOrder = juce::jlimit (0, 255, XUtility::XparseInt (element->getStringAttribute ("TypeOrder")));
    nameOverride = element->getStringAttribute ("NameOverride");
    return true;
}

bool XDSPPhysicalIOCardComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XDSPCompilableComponent::XupdateXMLAttribute (stream, flag1, flag2)
           && XXMLUtility::XappendText (stream, C_slotTag + juce::String (slotNumber) + C_endQuote)
           && XXMLUtility::XappendText (stream, C_pointsPerCardTag + juce::String (pointsPerCard) + C_endQuote)
           && XXMLUtility::XappendText (stream, C_typeOrderTag + juce::String (typeOrder) + C_endQuote)
           && (nameOverride.isEmpty()
               || XXMLUtility::XappendText (stream, C_nameOverrideTag + XXMLUtility::XconvertTextForXML (nameOverride) + C_endQuote));
}

void XDSPPhysicalIOCardComponent::XsetCardPosition (int newX, int newY)
{
    x = newX;
    y = newY;
}

bool XDSPPhysicalIOCardComponent::xapplyPointsPerCard (int newPointsPerCard)
{
    numInGroups = xclampCount (newPointsPerCard, C_maxPointsPerCard, "PointsPerCard");
    return XreConstructIOPointsFromDefinition();
}

void XDSPPhysicalIOCardComponent::xapplyCardName (const juce::String& newName)
{
    if (name == newName)
        return;

    // A card not yet in the schematic has no name register to ask; adding it makes the name unique.
    if (componentID == 0)
        XsetName (newName);
    else
        XreplaceName (newName);
}
