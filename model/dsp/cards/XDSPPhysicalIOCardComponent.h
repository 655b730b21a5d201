#pragma once

#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "model/dsp/modules/XDSPModuleComponent.h"

/**
    The module of a physical IO card of a Devozi schematic: a DSP module with the card facts
    (slot, points per card, order among its kind), saved with the module as "Slot",
    "PointsPerCard", "NameOverride" and "TypeOrder". It is a DSP module, not a compilable one:
    a card writes no netlist code of its own; the compile only asks it for the hardware IO
    buffer of each of its points.

    From its kind, slot, points per card and order the card derives its name, its channel
    offset on the device, its points' IO buffers, the per-channel parameters of the fixed
    modules it resets when it goes away, and the device port number under which its point
    labels reach the device.

    The nine card module classes of the object-type table are this one class, its kind read
    from XPhysicalIOCardKindTable by object-type ID; the table holds what differs between them.

    Message thread only (schematic card operations, schematic reader and writer, compiler).

    @see XDSPPhysicalIOCardBase, XSchematicCardLayout, XPhysicalIOCardKindTable
*/
class XDSPPhysicalIOCardComponent : public XDSPModuleComponent,
                                    public XDSPPhysicalIOCardBase
{
public:
    XDSPPhysicalIOCardComponent() = default;
    ~XDSPPhysicalIOCardComponent() override = default;

    //==============================================================================
    /** The DSP module's initialisation, then the kind facts (IO type, input flag, audio
        interface kind) from the object-type ID. */
    void XobjectInitialize() override;

    /** Copies the card facts; the copy gets none of the schematic's fixed modules. */
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** Rebuilds the points; a logic trigger output card then resets the CPU module's channels
        beyond its new channel count, up to 63. */
    bool XreConstructIOPointsFromDefinition() override;

    bool XallowDelete() override   { return false; }
    bool XallowCopy() override     { return false; }

    /** A Dante transmit channel (an input point of the Dante output card) refuses an empty
        label (message 224) and the shown label of another of its H/W Audio inputs (message
        225). The logic trigger card takes every label as it is; other cards leave it to the
        generic check. */
    bool XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* point, XComponent* origin,
                                                      juce::String& newLabel, juce::String& message) override;

    /** Hands a point's new label to the device as the label of the port with number points
        per card x type order + the point's place among the card's points of its type and
        direction. Nothing for the logic trigger card. */
    bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool propagate, XComponent* point, XComponent* origin,
                                                                 juce::String& newLabel) override;

    int XgetModuleChannelOffset() override;

    /** A card's DXF box: the fill of its kind and direction (XgetDXFCardFill) and its slot's
        label (XgetDXFSlotLabel), moved right of the input points on cards that take signals
        out of the schematic. */
    bool XgetDXFBoxAppearance (juce::uint32& fillColour, juce::String& label, int& labelXOffset) override;

    /** The DXF fill of the card: by slot (the action trigger slot), else by kind, audio
        interface and direction. Some values carry the alpha byte; the DXF writer keeps the
        RGB part. */
    juce::uint32 XgetDXFCardFill() const noexcept;

    //==============================================================================
    /** Before the card goes away with its slot: puts back the per-channel parameters that
        presets do not keep on the fixed modules for the card's channels (audio input cards:
        hardware then system module; logic output cards: hardware module; the logic trigger
        card: CPU channels 0 to 63). Other kinds reset nothing. */
    virtual void XresetSystemModuleParameters();

    /** The hardware IO buffer of card point index (XPhysicalIOCardKindTable::XgetIOBuffer);
        0xFFFF, with a log line, for a module that is no known card kind. */
    juce::uint16 XgetIOBufferForPhysicalPoint (int index) override;

    /** Sets the label of an input (output) point; a blank label clears it, any other is kept
        exactly; an index out of range changes nothing. */
    void XsetInputPointLabel (int index, const juce::String& newLabel)    { xsetPointLabel (inputPoints, index, newLabel); }
    void XsetOutputPointLabel (int index, const juce::String& newLabel)   { xsetPointLabel (outputPoints, index, newLabel); }

    //==============================================================================
    unsigned int XgetCardObjectTypeID() const override   { return (unsigned int) objectID; }
    juce::Rectangle<int> XgetCardBounds() const override  { return { x, y, width, height }; }
    void XsetCardPosition (int newX, int newY) override;

    /** Audio cards only: 0 analog, 1 AES/EBU, 2 USB. */
    int audioInterfaceKind = QueltaAudioInterfaceAnalog;

    enum : int
    {
        QueltaAudioInterfaceAnalog = 0,
        QueltaAudioInterfaceAESEBU = 1,
        QueltaAudioInterfaceUSB = 2
    };

    /** The highest points per card a file may ask for. */
    static constexpr int C_maxPointsPerCard = 256;

    /** The CPU module's per-channel trigger parameters cover channels 0 to 63. */
    static constexpr int C_triggerChannels = 64;

    static constexpr juce::uint16 C_noIOBuffer = 0xFFFF;

    /** The slot of the action trigger card. */
    static constexpr unsigned int C_actionTriggerSlot = 32;

    /** How far right of the box's corner a card that is no signal source puts its DXF label. */
    static constexpr int C_dxfSinkLabelOffset = 22;

protected:
    bool xapplyPointsPerCard (int newPointsPerCard) override;
    void xapplyCardName (const juce::String& newName) override;

private:
    bool xisTriggerCard() const;
    void xresetChannels (XBaseObject* module, int first, int count);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPPhysicalIOCardComponent)
};
