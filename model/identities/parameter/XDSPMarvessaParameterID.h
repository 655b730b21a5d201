#pragma once

#include "model/identities/parameter/XDSPModuleDescription.h"
#include "model/identities/parameter/XDSPParameterID.h"

/**
    The identity of one parameter of a Marvessa DSP, whose processing is designed outside the tool
    and imported as AW DSP modules. The device names a parameter by an instance number, the AW
    module name, a handle and an offset; joined they give the protocol target text
    "/dspcName/<instance>/<module>/<handle>/<offset>/1", which is the URL path of the parameter on
    the device and the source of both keys. Module name and handle are percent-encoded in the
    text, so any name makes exactly one path segment. Stored as "MARVESSA_CONTROL".

    The instance, handle and offset are set directly by the holders, who then rebuild the text
    through a proxy-key regeneration (or XsetAWModuleName for a new module name).

    @see XDSPParameterID, XDSPModuleDescription
*/
class XDSPMarvessaParameterID : public XDSPParameterID
{
public:
    XDSPMarvessaParameterID();
    ~XDSPMarvessaParameterID() override;

    //==============================================================================
    bool XloadDSPParamXMLAttribute (juce::XmlElement* element) override;
    bool XupdateDSPParamXML (juce::OutputStream* stream) override;
    bool XupdateDSPParamXMLAttribute (juce::OutputStream* stream) override;

    /** Same AW module name, handle and offset, same non-empty module definition name, same
        device and module IDs. Instance, description, text and keys take no part. */
    bool XisTheSame (XDSPParameterID* other) override;
    bool XisTheSameDevice (XDSPParameterID* other) override;

    /** Copies the module description, AW name, handle, offset and target text; not the
        instance and not the cached proxy key. */
    void XcopyFromIDObject (XDSPParameterID* other) override;

    juce::uint64 XgetDevicePhysicalID() override;
    juce::uint16 XgetDeviceProjectPermID() override;
    const juce::String& XgetModuleDefinitionName() override;
    void XsetDevicePhysicalID (juce::uint64 id) override;
    void XsetDeviceProjectPermID (juce::uint16 id) override;

    /** Rebuilds the target text (when no key is cached) and answers its 64-bit text hash. */
    juce::int64 XgenerateProxyKey() override;
    juce::int64 XregenerateProxyKey() override;

    /** The 32-bit text hash of the target text as held; nothing is rebuilt or cached. */
    juce::int32 XgenerateParamKey() override;
    juce::int32 XregenerateParamKey() override;

    //==============================================================================
    /** Replaces the AW module name and rebuilds the target text; the same name does nothing. */
    void XsetAWModuleName (const juce::String& name);

    /** The target text of the four parts (module name and handle percent-encoded). */
    static juce::String XgenerateProtocolTargetString (int instance, const juce::String& moduleName,
                                                       const juce::String& handle, int offset);

    /** The URL of a parameter request: prefix, device IP, port text and target text. Empty, with
        a log line, when the IP text is not a dotted IPv4 address (it comes from the network and
        must not be able to redirect the request). */
    static juce::String XgenerateRequestURL (const juce::String& urlPrefix, const juce::String& ipText,
                                             const juce::String& portText, const juce::String& targetText);

    const juce::String& XgetProtocolTargetText() const noexcept   { return protocolTargetText; }
    const juce::String& XgetAWModuleName() const noexcept         { return awModuleName; }
    const XDSPModuleDescription& XgetModuleDescription() const noexcept { return moduleDescription; }
    XDSPModuleDescription& XgetModuleDescription() noexcept       { return moduleDescription; }

    int instance = 0;
    juce::String handle;
    int offset = 0;

    //==============================================================================
    static const juce::String C_instanceTag;     // ' INST="'
    static const juce::String C_moduleNameTag;   // ' MOD="'
    static const juce::String C_handleNameTag;   // ' HANDLE="'
    static const juce::String C_offsetTag;       // ' OFFSET="'

private:
    void xrebuildProtocolTargetText();

    XDSPModuleDescription moduleDescription;
    juce::String protocolTargetText;
    juce::String awModuleName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPMarvessaParameterID)
};
