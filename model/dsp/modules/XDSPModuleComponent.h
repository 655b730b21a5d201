#pragma once

#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"

class XUniqueName;

/**
    A module of a device's DSP schematic bound to its DSP module definition. On top of the
    compilable base it keeps:

    - the selectable number of frequency bands (FIR taps setting, room-combiner groups), kept
      equal to the aux count its values are built for ("NUM_FRQ");
    - the valid flag, false for a module the device's processor or sampling rate does not
      support ("INVALID");
    - its 3rd-party control configurations and its graph editing attributes;
    - the hand-out and release of IO-buffer IDs from the allocators of the compile that runs;
    - the resource listeners (the schematics holding it), told when its resource use may change;
    - the paste of the program-wide parameter copy buffer.

    Never created as the most derived class: ordinary modules are XDSPCompilableComponent.

    Message thread only (schematic editor, property grid, schematic reader and writer, compiler).

    @see XDSPCompilableComponent, XCompilableComponent
*/
class XDSPModuleComponent : public XCompilableComponent
{
public:
    static constexpr int C_numFIRTapSettings = 12;
    static constexpr int C_numGEQBands = 31;
    static constexpr int C_numAllowedPointNames = 12;

    ~XDSPModuleComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The whole "COMPONENT" element: points, values (with flag1) and 3rd-party list. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    const juce::String& XgetModuleDefinitionName() override;
    juce::uint16 XgetNextIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) override;
    void XreleaseIOBuffer (QueltaIOType type, juce::uint16 bufferID) override;
    juce::uint16 XgetEmptyInputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) override;
    juce::uint16 XgetEmptyOutputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) override;
    int XdetermineDevoziProcessType (QueltaValueDataType type) override;
    XComponentEditingAttributes* XcreateEditingAttributes() override;

    /** A module's DXF box: dark grey, dark red while it is marked invalid; no label. */
    bool XgetDXFBoxAppearance (juce::uint32& fillColour, juce::String& label, int& labelXOffset) override;

    /** Physical connections: none for ordinary modules (-1). */
    virtual int XgetPhysicalInputConnection()    { return -1; }
    virtual int XgetPhysicalOutputConnection()   { return -1; }
    virtual int XgetModuleChannelOffset()        { return 0; }

    //==============================================================================
    /** True when the copy buffer was taken from a module of this definition and size. */
    bool XmatchesParamCopyBuffer() const;

    /** Applies the copy buffer when it was taken from a module of this definition and size. */
    bool XapplyParamCopyBuffer();

    /** Adds the configuration of a key, or renames it; names are unique device-wide. */
    bool Xset3rdPartyConfig (int key, juce::String& configName, XUniqueName& names, juce::uint32& count);

    /** Removes one configuration, or all with key -1. */
    bool Xremove3rdPartyConfig (int key, XUniqueName& names, juce::uint32& count);

    /** Numbers the module's configurations and inserts them, sorted, into the device's list. */
    void XfillModule3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list, int& counter,
                                               juce::uint16 deviceProjectID, const juce::String& deviceName);

    /** Adds and removes the schematics that follow the module's resource use. */
    void XaddResourceListener (XModuleComponentListener* listener)      { resourceListeners.add (listener); }
    void XremoveResourceListener (XModuleComponentListener* listener)   { resourceListeners.remove (listener); }

    //==============================================================================
    int bandCount = 0;
    std::unique_ptr<XDSP3rdPartyControlList> thirdPartyList;
    bool valid = true;
    juce::ListenerList<XModuleComponentListener> resourceListeners;

    static const juce::String C_numFrequencyTag;
    static const juce::String C_invalidModuleTag;

    /** DXF box fills of a module that the device supports, and of one marked invalid. */
    static constexpr juce::uint32 C_dxfValidFill = 0x555555;
    static constexpr juce::uint32 C_dxfInvalidFill = 0x5A0A0A;

    /** The highest coefficient index of FIR tap settings 1 to 12. */
    static const int C_firTapTable[C_numFIRTapSettings];

    /** The 31 band labels of a graphic equaliser, 20 Hz to 20 kHz. */
    static const juce::String C_GEQFrequencyLabelString[C_numGEQBands];

    /** The point elements DSP modules read: the schematic tables plus the short elements of
        hardware points ("PA_I", "PA_O", ...), which those points are written as. */
    static const juce::String C_allowedInputNames[C_numAllowedPointNames];
    static const juce::String C_allowedOutputNames[C_numAllowedPointNames];
    static const juce::String C_allowedInOutNames[C_numAllowedPointNames];

    /** Message-table texts of the Dante transmit-channel label check. */
    static constexpr int C_danteLabelEmptyMessage = 224;
    static constexpr int C_danteLabelDuplicateMessage = 225;

    static constexpr unsigned int C_firFilterDefinitionID = 65;
    static constexpr unsigned int C_customFIRFilterDefinitionID = 66;
    static constexpr unsigned int C_roomCombinerDefinitionID = 125;

protected:
    XDSPModuleComponent() = default;

    /** Tells the resource listeners (last first) that the module's resource use may have changed. */
    void xnotifyResourceListeners();

    /** Creates the module's empty 3rd-party list (capacity by DSP type) and keeps it. */
    XDSP3rdPartyControlList* xattachThirdPartyList();

    //==============================================================================
    // What the physical IO modules and card modules share

    /** Sets the label of the point at index of points: a label that is blank once trimmed
        clears it, any other is kept as given; then tells the views. An index outside the list
        or a missing point changes nothing and tells no one. */
    void xsetPointLabel (juce::OwnedArray<XIO>& points, int index, const juce::String& newLabel);

    /** The check of a new label on a Dante transmit channel (an input point of a network audio
        output module or card): refused with message 224 when empty, with message 225 and the
        label when another input point of comparedType already shows exactly that label. True
        when the label may be taken. */
    bool xcheckDanteOutputLabel (const XIO& point, QueltaIOType comparedType, const juce::String& newLabel,
                                 juce::String& message);

    /** Hands a point's new label to the parent chain (and so to the device) as the label of the
        device port the point stands for: a transient copy of the point with the opposite
        direction, point type ioType and, when devicePointNumber is not negative, that number. */
    void xpassLabelToDevice (XIO& point, QueltaIOType ioType, int devicePointNumber, XComponent* origin,
                             juce::String& newLabel);

private:
    XIOBufferIDAllocator* xgetAllocator (QueltaIOType type, const char* operation) const;

    /** The allocator's fixed ID for unconnected inputs or outputs, raising the maximum. */
    juce::uint16 xgetFixedIOBuffer (QueltaIOType type, bool forInput, juce::uint16& audioMax, juce::uint16& logicMax);
    int xclampBandCount (int value, bool logChange);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPModuleComponent)
};
