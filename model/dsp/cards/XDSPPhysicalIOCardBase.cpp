#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "foundation/XLogger.h"

const juce::String XDSPPhysicalIOCardBase::C_slotTag { " Slot=\"" };
const juce::String XDSPPhysicalIOCardBase::C_pointsPerCardTag { " PointsPerCard=\"" };
const juce::String XDSPPhysicalIOCardBase::C_typeOrderTag { " TypeOrder=\"" };
const juce::String XDSPPhysicalIOCardBase::C_nameOverrideTag { " NameOverride=\"" };

XDSPPhysicalIOCardBase::~XDSPPhysicalIOCardBase() = default;

void XDSPPhysicalIOCardBase::XinitializeCardKind (unsigned int objectTypeID)
{
    isInputCard = XPhysicalIOCardKindTable::XisInputCard (objectTypeID);

    if (const auto* row = XPhysicalIOCardKindTable::XfindRow (objectTypeID))
        ioType = row->ioType;
}

void XDSPPhysicalIOCardBase::XsetCardSlotNumber (unsigned int slot, unsigned int newPointsPerCard)
{
    slotNumber = slot;

    if ((int) newPointsPerCard != pointsPerCard)
    {
        pointsPerCard = (int) newPointsPerCard;
        xapplyPointsPerCard (pointsPerCard);
    }

    if (XgetCardKindRow() != nullptr)
        xapplyCardName (XPhysicalIOCardKindTable::XgetCardName (XgetCardObjectTypeID(), slot));
}

int XDSPPhysicalIOCardBase::XgetCardBottom() const
{
    const auto bounds = XgetCardBounds();
    const int pointHeight = ((pointsPerCard * 10 + 54) / 10) * 10;
    return bounds.getY() + juce::jmax (bounds.getHeight(), pointHeight);
}

juce::uint16 XDSPPhysicalIOCardBase::XgetIOBufferForPhysicalPoint (int pointIndex)
{
    XLogger::Xlog (XLogLevelError, "XDSPPhysicalIOCardComponent::XgetIOBufferForPhysicalPoint: No IO buffer for point "
                                       + juce::String (pointIndex) + " of this card kind");
    return 0xFFFF;
}
