#pragma once

#include <juce_core/juce_core.h>

/**
    The identity of one controllable parameter of a device: what a control-panel control, a
    control-logic block or a DSP parameter proxy names when it reads or writes one value.

    This root fixes the interface that the four families fill in (the maker's DSP parameters,
    Marvessa parameters, raw-string parameters of other makers' devices and user-protocol
    parameters) and answers the neutral default for every operation a family leaves alone: false
    for comparisons, 0 for getters, nothing for setters. Holders work through this interface
    only.

    Two derived numbers identify a parameter at run time and are never stored: the 64-bit proxy
    key (the DSP proxy registry keeps one proxy per device and proxy key) and the 32-bit parameter
    key (the controls address a module's value set with it). Generate operations answer the cached
    key and compute it only when none is cached; regenerate operations always recompute it. The
    setters never touch a key: a caller that changes a field regenerates the keys afterwards.

    Element frame: a family writes a line feed, "<" and its element name, then calls the root's
    XupdateDSPParamXML (the family's attributes, "DESC_NAME" when set, ">"), then a line feed and
    the closing tag. The first failed write ends the element with false.

    An identity has no lock: it is used by one thread at a time, and holders that need their own
    copy make a new object of the same family and fill it with XcopyFromIDObject.

    @see XDSPQueltaParameterID, XDSPMarvessaParameterID, XDSP3rdPartyParameterID, XDSPGenericParameterID
*/
class XDSPParameterID
{
public:
    XDSPParameterID();
    virtual ~XDSPParameterID();

    //==============================================================================
    /** Reads the identity from its element through XloadDSPParamXMLAttribute. */
    virtual bool XloadDSPParamXML (juce::XmlElement* element);

    /** Reads this class's attributes; the root reads "DESC_NAME" (absent: empty). True. */
    virtual bool XloadDSPParamXMLAttribute (juce::XmlElement* element);

    /** Writes the attribute part of the element and its closing ">"; see the class notes. */
    virtual bool XupdateDSPParamXML (juce::OutputStream* stream);

    /** Writes this class's attributes; the root writes nothing. */
    virtual bool XupdateDSPParamXMLAttribute (juce::OutputStream* stream);

    //==============================================================================
    /** True when the device sends this parameter's value by itself, periodically. */
    virtual bool XisPeriodicBroadcastFromNetwork();

    /** True when the periodic poll of the device's proxy must read the value back. */
    virtual bool XneedPeriodicQueryFromNetwork();

    /** Comparisons with another identity: false for null or another family. */
    virtual bool XisTheSame (XDSPParameterID* other);
    virtual bool XisSimilarModuleType (XDSPParameterID* other);
    virtual bool XisTheSameDevice (XDSPParameterID* other);
    virtual bool XisTheSameModulePermID (XDSPParameterID* other);
    virtual bool XisSimilarModuleParamType (XDSPParameterID* other);
    virtual bool XisTheSameChannel (XDSPParameterID* other);
    virtual bool XisTheSameAux (XDSPParameterID* other);
    virtual bool XisTheSameParamID (XDSPParameterID* other);

    /** Fills this identity from another; the root copies the description name. Null: nothing. */
    virtual void XcopyFromIDObject (XDSPParameterID* other);

    //==============================================================================
    virtual juce::uint64 XgetDevicePhysicalID();
    virtual juce::uint16 XgetDeviceProjectPermID();
    virtual juce::uint16 XgetModulePermID();
    virtual const juce::String& XgetModuleDefinitionName();
    virtual juce::uint8 XgetDSPModType();
    virtual juce::uint8 XgetDSPChannelID();
    virtual juce::uint8 XgetDSPAuxID();
    virtual juce::uint8 XgetDSPParamID();

    virtual void XsetDevicePhysicalID (juce::uint64 id);
    virtual void XsetDeviceProjectPermID (juce::uint16 id);
    virtual void XsetModulePermID (juce::uint16 id);
    virtual void XsetModuleDefinitionName (const juce::String& name);

    /** Takes the name from a fixed 8-byte name field of a device image (see the Quelta family).
        Note that a string literal binds to this overload, not to the juce::String one. */
    virtual void XsetModuleDefinitionName (const char* field);

    virtual void XsetDSPModType (juce::uint8 type);
    virtual void XsetDSPChannelID (juce::uint8 channel);
    virtual void XsetDSPAuxID (juce::uint8 aux);
    virtual void XsetDSPParamID (juce::uint8 parameter);

    //==============================================================================
    /** The cached proxy key (-1 until a family computes one). */
    virtual juce::int64 XgenerateProxyKey();
    /** The parameter key; the root has none and answers 0. */
    virtual juce::int32 XgenerateParamKey();
    virtual juce::int64 XregenerateProxyKey();
    virtual juce::int32 XregenerateParamKey();

    //==============================================================================
    /** Replaces the description name shown to the user. */
    void XsetParameterDescriptionName (const juce::String& name);
    const juce::String& XgetParameterDescriptionName() const noexcept   { return descriptionName; }

    /** The proxy key as cached, without computing anything (-1: none yet). */
    juce::int64 XgetCachedProxyKey() const noexcept                      { return proxyKey; }

    //==============================================================================
    static const juce::String C_paramDescNameTag;   // ' DESC_NAME="'
    static const juce::String C_endQuote;           // '"'

protected:
    /** Writes the whole element of a family: line feed, "<" and the name, the root's part
        (attributes, "DESC_NAME", ">"), line feed and the closing tag. */
    bool xupdateElement (juce::OutputStream* stream, const juce::String& elementName);

    /** Writes one attribute in one piece: the tag (blank, name, '="'), the value and a quote. */
    static bool xwriteTaggedValue (juce::OutputStream* stream, const juce::String& tag, const juce::String& value);

    juce::String descriptionName;
    juce::int64 proxyKey = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPParameterID)
};
