#pragma once

#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"

/**
    The module of a physical IO card of a Devozi schematic: a DSP module with the card facts
    (slot, points per card, order among its kind), saved with the module as "Slot",
    "PointsPerCard", "TypeOrder" and "NameOverride".

    The card module classes of the object-type table (audio, logic, control, relay, serial,
    network audio, network logic, network control and logic trigger cards) are this one class:
    what tells them apart for the schematic's card operations is their kind by object-type ID
    (XPhysicalIOCardKindTable). What the compiler needs of each kind comes with the compiler.

    Message thread only (schematic card operations, schematic reader and writer).

    @see XDSPPhysicalIOCardBase, XSchematicCardLayout
*/
class XDSPPhysicalIOCardComponent : public XDSPCompilableComponent,
                                    public XDSPPhysicalIOCardBase
{
public:
    XDSPPhysicalIOCardComponent() = default;
    ~XDSPPhysicalIOCardComponent() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    unsigned int XgetCardObjectTypeID() const override   { return (unsigned int) objectID; }
    juce::Rectangle<int> XgetCardBounds() const override  { return { x, y, width, height }; }
    void XsetCardPosition (int newX, int newY) override;

    /** The highest points per card a file may ask for. */
    static constexpr int C_maxPointsPerCard = 256;

protected:
    bool xapplyPointsPerCard (int newPointsPerCard) override;
    void xapplyCardName (const juce::String& newName) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPPhysicalIOCardComponent)
};
