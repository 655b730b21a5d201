#pragma once

#include "model/core/connectivity/QueltaIOType.h"
#include "model/dsp/cards/XPhysicalIOCardKindTable.h"

#include <juce_graphics/juce_graphics.h>

class XBaseObject;

/**
    The card facts of a physical IO card module of a Devozi schematic: the slot it sits in, its
    points per card, its order among the cards of its kind and direction, whether it brings
    inputs into the schematic, and the schematic's fixed modules it resets when it goes away.

    The card module class derives from its DSP module class and from this base; the schematic's
    card operations (XSchematicCardLayout) see cards only through this base, so placing, slotting
    and numbering cards needs nothing of the module classes. What only the module can do (set its
    point count and rebuild its points, rename itself, tell its position) it does through the
    hooks below.

    Message thread only (schematic editor, schematic loader, device card configuration).

    @see XSchematicCardLayout, XPhysicalIOCardKindTable
*/
class XDSPPhysicalIOCardBase
{
public:
    virtual ~XDSPPhysicalIOCardBase();

    /** Sets the kind facts from the card's object-type ID (IO type, input flag). */
    void XinitializeCardKind (unsigned int objectTypeID);

    /** Stores the slot; with new points per card also stores them and has the module rebuild
        its points (xapplyPointsPerCard); then names the card after its kind and slot. The same
        points per card keep the points and their links. */
    virtual void XsetCardSlotNumber (unsigned int slot, unsigned int pointsPerCard);

    /** Sets the IO-buffer base to that of the card's kind (0 for no known kind); the schematic
        calls it before every compile and validation. */
    void XsetIOBufferBaseOfKind() noexcept
    {
        const auto* row = XgetCardKindRow();
        ioBufferBase = row != nullptr ? row->ioBufferBase : 0;
    }
    /** The hardware IO buffer of the card's physical point pointIndex, which the compile writes
        beside the point's local buffer. The base knows no buffers: it logs and answers 0xFFFF,
        and the compile then uses its reserved buffer. Called during a schematic compile. */
    virtual juce::uint16 XgetIOBufferForPhysicalPoint (int pointIndex);

    /** The module's object-type ID. */
    virtual unsigned int XgetCardObjectTypeID() const = 0;

    /** The module's place and size on the canvas. */
    virtual juce::Rectangle<int> XgetCardBounds() const = 0;
    virtual void XsetCardPosition (int x, int y) = 0;

    /** The lowest canvas row the card takes: its y plus the larger of its height and the height
        of its points ((points × 10 + 54) cut down to a multiple of 10). */
    int XgetCardBottom() const;

    const XPhysicalIOCardKindTable::Row* XgetCardKindRow() const noexcept
    {
        return XPhysicalIOCardKindTable::XfindRow (XgetCardObjectTypeID());
    }

    //==============================================================================
    QueltaIOType ioType = QueltaIOTypeNone;
    unsigned int slotNumber = 0;
    juce::uint16 ioBufferBase = 0;
    int typeOrder = 0;
    int pointsPerCard = 0;
    juce::String nameOverride;
    bool isInputCard = false;

    /** The schematic's fixed modules, set by the schematic; not owned. */
    XBaseObject* hardwareModule = nullptr;
    XBaseObject* systemModule = nullptr;
    XBaseObject* cpuModule = nullptr;

    static const juce::String C_slotTag, C_pointsPerCardTag, C_typeOrderTag, C_nameOverrideTag;

protected:
    XDSPPhysicalIOCardBase() = default;

    /** The module sets its number-of-inputs count to the new points per card and rebuilds its
        points from its definition. */
    virtual bool xapplyPointsPerCard (int newPointsPerCard)   { return true; }

    /** The module takes the name of its kind. */
    virtual void xapplyCardName (const juce::String& name)    {}
};
