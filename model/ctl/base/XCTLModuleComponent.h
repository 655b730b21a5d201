#pragma once

#include "model/dsp/compile/XCompilableComponent.h"
#include "model/identities/parameter/XDSPParameterID.h"

#include <memory>


/**
    The root of every control-logic block: a compilable module of the project's control-logic
    schematic that may be tied to one device parameter (the bound parameter identity), keeps its
    compiled ID and carries the base side of the block run-time contract.

    The editor, the XML code and the compile call everything from the message thread and take no
    lock. The run-time operations (XinitializeProcessControl ... XupdateModuleParamFromNetwork)
    are for an engine that drives the blocks on its own threads: they touch the update-pending
    flag only under the block lock. Nothing in this program drives them; the block destructors
    run XcleanupProcessControl.

    @see XCTLCompilableComponent, XControlSchematicContainer
*/
class XCTLModuleComponent : public XCompilableComponent
{
public:
    /** A listener a block asks for another run-time step while work waits. */
    struct ProcessRequestListener
    {
        virtual ~ProcessRequestListener() = default;
        virtual void XprocessRequest() = 0;
    };

    XCTLModuleComponent() = default;
    ~XCTLModuleComponent() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** The module base, then the bound parameter children (DSP_CONTROL, THIRD_PARTY_CONTROL or
        3RD_PARTY_CONTROL, GENERIC_CONTROL, in that order; the last parsed wins). */
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The whole "COMPONENT" element, the bound parameter identity last. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    const juce::String& XgetModuleDefinitionName() override;
    int XdetermineDevoziProcessType (QueltaValueDataType) override   { return 1; }
    XComponentEditingAttributes* XcreateEditingAttributes() override;

    /** Ties a block without a bound parameter to a copy of parameter; false when one is bound
        already or the kind is unknown. Message thread. */
    bool XaddDSPParameter (XDSPParameterID* parameter);

    XDSPParameterID* XgetBoundParameter() const noexcept   { return boundParameter.get(); }

    //==============================================================================
    // Run-time contract (engine threads)

    virtual void XinitializeProcessControl();
    virtual void XcleanupProcessControl() {}
    virtual bool XneedToProcessModule (bool* updatedFlags);
    virtual void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                        juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts);
    virtual void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                juce::String& valueText);

    bool XisUpdatePending() const;
    void XsetUpdatePending (bool pending);

    void XaddProcessRequestListener (ProcessRequestListener* listener);
    void XremoveProcessRequestListener (ProcessRequestListener* listener);

    //==============================================================================
    juce::uint16 compiledID = 0;

    static const juce::String C_compileModIDTag;
    static const juce::MemoryBlock C_emptyMemoryBlock;

protected:
    /** Asks every process-request listener for another step, the last registered first. */
    void xrequestProcessing();

    /** Writes the bound identity's element, when there is one. */
    bool xwriteBoundParameter (juce::OutputStream* stream);

    juce::CriticalSection blockLock;
    bool updatePending = false;
    std::unique_ptr<XDSPParameterID> boundParameter;
    juce::Array<ProcessRequestListener*> processRequestListeners;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLModuleComponent)
};
