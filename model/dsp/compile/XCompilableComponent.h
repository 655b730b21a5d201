#pragma once

#include "model/core/connectivity/XModuleConnectivityComponent.h"
#include "model/core/components/XComponentEditingAttributes.h"
#include "model/dsp/compile/XModuleComponentListener.h"
#include "model/dsp/values/XModuleParamCopyBuffer.h"
#include "model/identities/iobuffer/XUniqueAudioIOBufferID.h"
#include "model/identities/iobuffer/XUniqueLogicIOBufferID.h"

#include <array>
#include <memory>

class XDSPModuleDefinition;

/**
    The base of every schematic module that takes part in compilation (DSP modules and
    control-logic blocks). On top of the connectable module it holds:

    - the compile state: the hop level that orders the modules, the flags of one compile, and
      the operations that level the modules, hand their points IO-buffer IDs and give the
      buffers back when the last reader has been placed;
    - the loop check that refuses a wire which would close a signal loop;
    - the module's values: its current values (preset ID 1000), up to 200 numbered presets and
      its editing attributes, saved with the module as "PRESET" and "EDIT_ATTR" children;
    - the export and import of the current values as a module value file ("*.dspxml").

    Levelling and the loop check walk the wiring with an explicit work list, so a chain of any
    length never deepens the call stack.

    Message thread only: the schematic editor, the property grid, the schematic reader and
    writer and the compiler call every operation here. Only the device read of
    xreGenerateCurrentValueList touches data that worker threads change, through the locks of
    the proxy registry and of each proxy (never both at once).

    @see XDSPModuleComponent, XModulePreset, XCompilableIO
*/
class XCompilableComponent : public XModuleConnectivityComponent
{
public:
    static constexpr int C_numPresets = 200;
    static constexpr int C_maxChannels = 256;
    static constexpr int C_maxAux = 256;

    XCompilableComponent() = default;

    /** Deletes the presets, the current values and the editing attributes; calls no listener. */
    ~XCompilableComponent() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The connectivity element content; with flag1 also the current values, the presets 0 to
        199 that exist and the editing attributes. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The connectivity attributes, then "DSP_TYPE". */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** Rebuilds the points; then the current values, and for a definition with embedded
        default values those values. Answers the rebuild's result. */
    bool XreConstructIOPointsFromDefinition() override;

    /** False when a path of wires leads from this module to target. A search visits each
        module once (the stamp marks it); each search needs a stamp not used before. */
    bool XcheckLinkLoop (XComponent* target, bool flag, unsigned int stamp) override;

    //==============================================================================
    virtual bool XisSource()                                  { return false; }
    virtual bool XisOutput()                                  { return false; }
    virtual bool XisFeedback()                                { return XisSource() && XisOutput(); }
    virtual const juce::String& XgetModuleDefinitionName();
    virtual int XgetCoreNumber()                              { return 0; }

    /** A new buffer ID for an output of that point type; raises the matching maximum. */
    virtual juce::uint16 XgetNextIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) = 0;
    virtual void XreleaseIOBuffer (QueltaIOType type, juce::uint16 bufferID) = 0;
    virtual juce::uint16 XgetEmptyInputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) = 0;
    virtual juce::uint16 XgetEmptyOutputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) = 0;

    virtual int XgetDSPDeviceType()                           { return dspType; }
    virtual int XdetermineDevoziProcessType (QueltaValueDataType type) = 0;

    /** Levels this module and every module its outputs reach that can be levelled now. True
        when this module and all of those ended with a final hop level. */
    virtual bool XcompileObject();

    /** Gives this module's points their buffers when level is its hop level. */
    virtual void XassignIOBuffer (int level, juce::uint16& audioMax, juce::uint16& logicMax);

    /** Gives back the output buffers whose readers have all been placed, and marks the inputs
        as read (which may let their sources give their buffers back). */
    virtual void XreleaseAllInputPointIOBuffers();

    /** The module's editing attributes, created on first call where the class has a kind. */
    virtual XComponentEditingAttributes* XcreateEditingAttributes()   { return editingAttributes.get(); }

    //==============================================================================
    /** Resets the compile state of the module, its points and links (start of a compile). */
    void XresetCompileState();

    //==============================================================================
    // Current values

    /** Builds the current values (rebuild when the dimensions changed, else update in place);
        with the proxy flag and a device ID, takes the values the device's proxies hold. */
    void xreGenerateCurrentValueList (bool reset, bool useProxy, juce::uint64 deviceID);

    bool XgetCurrentValue (juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                           juce::var& value);
    bool XsetCurrentValue (juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                           const juce::var& value);
    void XapplyDefaultValueToModule();
    void XresetNoPresetValueParamToModule (juce::uint8 channel);

    /** The raw and display range and the unit of one parameter of definition. */
    static void XgetModuleParameterRange (const XObjectDefinition* definition, juce::uint8 parameterID,
                                          double& displayMax, double& displayMin, int& rawMax, int& rawMin,
                                          juce::String& unit);

    /** How many limited-power values (phantom power switches) hold exactly 1. */
    int XcheckNumberOfLimitedPowerDSPParameter();

    /** The channel count C and aux count A the values are built for (1 to 256 each). */
    int XgetValueChannelCount() const noexcept;
    int XgetValueAuxCount() const noexcept;

    //==============================================================================
    // Presets and copy buffer

    /** Puts a new empty preset into slot id (0 to 199; larger IDs are logged and refused). */
    void xcreateEmptyPreset (juce::uint16 id);
    bool XcopyPreset (juce::uint16 sourceID, juce::uint16 destinationID);
    bool XsetCurrentValueToPreset (juce::uint16 id);
    void XfillModulePresetList (juce::Array<XModuleValue*>& list, juce::uint16 id, const juce::String& deviceName);
    bool XsetCurrentValueToParamCopyBuffer();

    /** The preset of that number, or null. */
    XModulePreset* XgetPreset (int id) const noexcept
    {
        return juce::isPositiveAndBelow (id, C_numPresets) ? presets[(size_t) id].get() : nullptr;
    }

    //==============================================================================
    // Module value file

    bool XexportCurrentValueToFile (juce::File target, juce::String& errorText);
    bool XimportCurrentValueFromFile (juce::File source, juce::String& errorText);
    void XimportCurrentValueFromResource (const juce::String& resourceName, juce::String& errorText);

    //==============================================================================
    /** Adds and removes listeners of the module's values (controls attached offline). */
    void XaddModuleListener (XModuleComponentListener* listener)      { moduleListeners.add (listener); }
    void XremoveModuleListener (XModuleComponentListener* listener)   { moduleListeners.remove (listener); }

    /** The definition, when it is a DSP module definition. */
    XDSPModuleDefinition* XgetDSPModuleDefinition() const noexcept;

    //==============================================================================
    int hopLevel = -1;
    int largestInputHop = 0;
    bool inputHopKnown = false;
    bool compiled = false;
    bool readyForAssignment = false;
    bool outputsReleased = false;
    int dspType = 0;
    int auxCount = 0;
    std::unique_ptr<XModulePreset> currentValues;
    std::array<std::unique_ptr<XModulePreset>, C_numPresets> presets;
    std::unique_ptr<XComponentEditingAttributes> editingAttributes;
    int valueChannelStamp = -1;
    int valueAuxStamp = -1;
    int valueParameterStamp = -1;
    unsigned int linkLoopStamp = 0;
    juce::ListenerList<XModuleComponentListener> moduleListeners;

    //==============================================================================
    static const juce::String C_moduleDSPTypeTag;

    /** The allocators of the compile or validation that runs; null between runs. */
    static XUniqueAudioIOBufferID* C_audioIOBufferSequencePtr;
    static XUniqueLogicIOBufferID* C_logicIOBufferSequencePtr;

    /** The one parameter copy buffer of the program. */
    static XModuleParamCopyBuffer C_globalModuleParamCopyBuffer;

protected:
    /** A new value set owned by this module (object type 230000). */
    std::unique_ptr<XModulePreset> xcreateValueSet (juce::uint16 id);

    /** Clamps a count read from a file to 0 ... maximum, with a log line when it had to. */
    int xclampCount (int value, int maximum, const char* what);

    /** Tells the module listeners that value key (or all values) changed. */
    void xnotifyValueListeners (juce::uint32 key, bool all);

private:
    bool ximportCurrentValueFromDocument (juce::XmlElement& root, juce::String& errorText);
    juce::String xinternalError (const char* code) const;
    juce::String xvalueLogSuffix (juce::uint8 channel, juce::uint8 parameter);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCompilableComponent)
};
