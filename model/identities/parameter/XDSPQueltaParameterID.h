#pragma once

#include "model/identities/parameter/QueltaDSPType.h"
#include "model/identities/parameter/XDSPModuleDescription.h"
#include "model/identities/parameter/XDSPParameterDescription.h"
#include "model/identities/parameter/XDSPParameterID.h"

/** Which start tag a Devozi control string carries, and so what it addresses. Stored as
    "COR_PROC_T"; any other value builds the "/DSP/" form. */
enum XDevoziProcessType : int
{
    XDevoziProcessTypeDSP = 0,        // "/DSP/": a parameter of a DSP module
    XDevoziProcessTypeCTL = 1,        // "/CTL/": a value of a control-logic block
    XDevoziProcessTypeDSPBinary = 2   // "/D_B/": a parameter in the binary form of the DSP
};

/**
    The identity of one parameter of one module in the DSP schematic of one of the maker's own
    devices: the device (physical ID, project ID), the module (component ID, definition name) and
    the parameter (module type, channel, aux, parameter number). Stored as "DSP_CONTROL".

    Virentol devices (DSP type 0) are addressed by those numbers; Devozi devices (DSP type 1) by
    the control string, a path such as "/DSP/GEQ31/12/5/0/3/2" that this class builds, keeps up
    to date and decodes. The control string is rebuilt only when its inputs changed since the last
    build, or when the DSP type, the process type or a decode marked it stale.

    Module names are the names of definitions; a name holding "/", ";", ":", CR, LF or NUL
    cannot travel in the text protocol, which is delimited by those characters. Such a name gives
    an empty control string (with a log line), so nothing is ever sent for it.

    Usual building order: construct; set DSP and process type; set the module and parameter
    fields and the device; XupdateQueltaControlString; XregenerateParamKey and XregenerateProxyKey.

    Keys: the parameter key packs module type, channel, aux and parameter number into 32 bits
    (module type most significant). The proxy key of DSP type 0 is the 64-bit text hash of the
    name followed by the module ID, shifted up 32 bits, plus the signed parameter key; of any
    other DSP type the 64-bit text hash of the control string (0 for an empty one).

    @see XDSPParameterID
*/
class XDSPQueltaParameterID : public XDSPParameterID
{
public:
    XDSPQueltaParameterID();
    ~XDSPQueltaParameterID() override;

    //==============================================================================
    bool XloadDSPParamXMLAttribute (juce::XmlElement* element) override;
    bool XupdateDSPParamXML (juce::OutputStream* stream) override;
    bool XupdateDSPParamXMLAttribute (juce::OutputStream* stream) override;

    bool XisPeriodicBroadcastFromNetwork() override;
    bool XneedPeriodicQueryFromNetwork() override;

    bool XisTheSame (XDSPParameterID* other) override;
    bool XisSimilarModuleType (XDSPParameterID* other) override;
    bool XisTheSameDevice (XDSPParameterID* other) override;
    bool XisTheSameModulePermID (XDSPParameterID* other) override;
    bool XisSimilarModuleParamType (XDSPParameterID* other) override;
    bool XisTheSameChannel (XDSPParameterID* other) override;
    bool XisTheSameAux (XDSPParameterID* other) override;
    bool XisTheSameParamID (XDSPParameterID* other) override;

    /** Copies the fields, the control string and its build state; never the cached keys. */
    void XcopyFromIDObject (XDSPParameterID* other) override;

    juce::uint64 XgetDevicePhysicalID() override;
    juce::uint16 XgetDeviceProjectPermID() override;
    juce::uint16 XgetModulePermID() override;
    const juce::String& XgetModuleDefinitionName() override;
    juce::uint8 XgetDSPModType() override;
    juce::uint8 XgetDSPChannelID() override;
    juce::uint8 XgetDSPAuxID() override;
    juce::uint8 XgetDSPParamID() override;

    void XsetDevicePhysicalID (juce::uint64 id) override;
    void XsetDeviceProjectPermID (juce::uint16 id) override;
    void XsetModulePermID (juce::uint16 id) override;
    void XsetModuleDefinitionName (const juce::String& name) override;

    /** Takes the name from an 8-byte name field of a device image, which need not end with a
        zero byte: a text shorter than 9 bytes (up to its zero byte) is taken whole; a longer
        one gives its first 8 bytes, cut at the first 0xFF (erased flash) byte. Each byte is one
        character of the same number. Looks at 9 bytes at most, so the byte after the field
        must be readable (the next field or a terminator). A null field gives the empty name. */
    void XsetModuleDefinitionName (const char* field) override;

    void XsetDSPModType (juce::uint8 type) override;
    void XsetDSPChannelID (juce::uint8 channel) override;
    void XsetDSPAuxID (juce::uint8 aux) override;
    void XsetDSPParamID (juce::uint8 parameter) override;

    juce::int64 XgenerateProxyKey() override;
    juce::int32 XgenerateParamKey() override;
    juce::int64 XregenerateProxyKey() override;
    juce::int32 XregenerateParamKey() override;

    //==============================================================================
    /** Sets the DSP type; a different value marks the control string stale. */
    void XsetDSPType (QueltaDSPType type);
    QueltaDSPType XgetDSPType() const noexcept                  { return dspType; }

    /** Sets the process type; a different value marks the control string stale. */
    void XsetDevoziProcessType (XDevoziProcessType type);
    XDevoziProcessType XgetDevoziProcessType() const noexcept   { return processType; }

    /** The Devozi target text of this parameter (kept for DSP type 1 only; empty otherwise or
        when the module name cannot travel in a control string). */
    const juce::String& XgetControlString() const noexcept      { return controlString; }

    /** Brings the control string up to date (DSP type 1 only). */
    void XupdateQueltaControlString();

    /** Fills the process type, module name, module ID, module type, channel, aux and parameter
        number from a control string. True when the whole text decoded; on false the identity is
        left exactly as it was. The identity must be of DSP type 1. Device and keys are not
        touched: the caller sets the device and regenerates the keys. */
    bool XdecodeParameterFromControlString (const juce::String& text);

    /** Builds a control string: start tag of the process type, the module name, then module ID,
        module type, channel, aux and parameter number, separated by "/". Returns the empty text
        and logs when the name cannot travel in a control string (XisValidControlStringName). */
    static juce::String XgenerateProtocolTargetString (XDevoziProcessType processType,
                                                       const juce::String& moduleName,
                                                       juce::uint16 modulePermID,
                                                       juce::uint8 moduleType,
                                                       juce::uint8 channel,
                                                       juce::uint8 aux,
                                                       juce::uint8 parameter);

    /** True when the name holds none of "/", ";", ":", CR, LF and NUL, the delimiters of the
        Devozi text protocol. Loaders of definitions and projects check names with it. */
    static bool XisValidControlStringName (const juce::String& name);

    //==============================================================================
    static const juce::String C_dspPrototypTypeTag;        // ' DSP_TYPE="'
    static const juce::String C_devoziProcessTypeTag;      // ' COR_PROC_T="'
    static const juce::String C_emptyProtocolString;       // control string of other families
    static const juce::String C_dspStringStartTag;         // "/DSP/"
    static const juce::String C_ctlStringStartTag;         // "/CTL/"
    static const juce::String C_dspBinaryStringStartTag;   // "/D_B/"
    static const juce::String C_stringSepTag;              // "/"
    static const juce::String C_invalidControlStringChars; // the characters a name may not hold

    /** Length of the fixed name fields of device images. */
    static constexpr int C_moduleNameFieldSize = 8;

private:
    bool xisSameName (const XDSPQueltaParameterID& other) const;
    juce::int32 xcomputeParamKey() const;
    juce::int64 xcomputeProxyKey (bool useCachedParamKey);

    XDSPModuleDescription moduleDescription;
    XDSPParameterDescription parameterDescription;
    juce::int32 paramKey = -1;
    QueltaDSPType dspType = QueltaDSPTypeVirentol;
    XDevoziProcessType processType = XDevoziProcessTypeDSP;
    juce::String controlString;
    bool controlStringStale = true;
    juce::String builtFromModuleName;
    juce::uint16 builtFromModulePermID = 0;
    XDSPParameterDescription builtFromParameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPQueltaParameterID)
};
