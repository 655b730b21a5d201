#pragma once

#include "model/core/connectivity/QueltaIOType.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"

/**
    A module of a DSP schematic that stands for the processor's own physical inputs or outputs
    of one kind (audio, network audio, logic, control). A source module (its definition is a
    signal source) has one output point per physical input of the device; a sink module one
    input point per physical output.

    The schematic templates place these modules; the user can neither delete nor copy them.
    Each knows how many of its points the device really backs (its physical connection
    counts, set through XSchematicContainer::XsetAvailablePhysicalIO and not saved), keeps the
    device's port names in its point labels in both directions, refuses empty or duplicate
    names on Dante transmit channels and marks the active physical IO in DXF drawings.

    The four IO module classes of the object-type table are this one class told its IO type;
    what differs between them in the compile comes with the compiler.

    Message thread only (schematic loader and editor, device physical IO refresh, DXF export).

    @see XSchematicContainer::XsetAvailablePhysicalIO, XSchematicContainer::XsetIOModulePointLabel
*/
class XDSPIOModuleComponent : public XDSPCompilableComponent
{
public:
    explicit XDSPIOModuleComponent (QueltaIOType type) : ioType (type) {}
    ~XDSPIOModuleComponent() override = default;

    //==============================================================================
    /** Both physical connection counts 0, then the DSP module's initialisation. */
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** On a schematic of Virentol processors the number-of-inputs and number-of-outputs rows
        are left out: there the device fixes the channel counts. */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** The module; with physical connections, "Active Physical IO" over a grey box behind the
        backed point rows, and those points' labels turned green (they stay green). */
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    bool XallowDelete() override   { return false; }
    bool XallowCopy() override     { return false; }

    /** A Dante transmit channel (an input point of the network audio output module) refuses an
        empty label (message 224) and the shown label of another of its audio inputs (message
        225); every other label is left to the generic check. */
    bool XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* point, XComponent* origin,
                                                      juce::String& newLabel, juce::String& message) override;

    /** Hands a point's new label to the device as the label of the port the point stands for,
        unless the module has hardware points (there the card modules carry labels). */
    bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool propagate, XComponent* point, XComponent* origin,
                                                                 juce::String& newLabel) override;

    int XgetPhysicalInputConnection() override    { return physicalInputConnections; }
    int XgetPhysicalOutputConnection() override   { return physicalOutputConnections; }

    //==============================================================================
    /** True when the definition says the module brings the device's inputs in. */
    bool XisSignalSourceModule() const;

    /** Takes the device's count of the module's kind: a source module the number of physical
        inputs as its output connections, a sink module the number of physical outputs as its
        input connections (cut to 0 ... C_maxChannels); then tells its views. */
    void XsetAvailablePhysicalIO (int physicalInputs, int physicalOutputs);

    /** Sets the label of an input (output) point; a blank label clears it, any other is kept
        exactly; an index out of range changes nothing. */
    void XsetInputPointLabel (int index, const juce::String& newLabel)    { xsetPointLabel (inputPoints, index, newLabel); }
    void XsetOutputPointLabel (int index, const juce::String& newLabel)   { xsetPointLabel (outputPoints, index, newLabel); }

    //==============================================================================
    const QueltaIOType ioType;
    int physicalInputConnections = 0;
    int physicalOutputConnections = 0;

    /** The DXF marking of the backed points. */
    static constexpr unsigned int C_activeTextColour = 0x00EE33;
    static constexpr unsigned int C_activeBoxColour = 0x6F6F6F;
    static constexpr juce::uint32 C_activeLabelColour = 0xFF00EE33;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPIOModuleComponent)
};
