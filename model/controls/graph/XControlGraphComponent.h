#pragma once

#include "model/controls/XControlBaseComponent.h"
#include "model/controls/graph/XControlGraphComponentListener.h"
#include "model/core/components/XDSPComponentEditingAttributes.h"

#include <array>
#include <set>

class XDSPParameterDefinition;

/**
    The control behind an equaliser or filter response curve: up to ten graph functions of one
    DSP module (one per graph type), each made of bands, each band of a few module parameters.
    Every graph parameter set is expanded into one parameter identity per band and function
    parameter; their values follow the module offline and their own proxies online (the base
    control's proxy list and value path are not used).

    Message thread only.
*/
class XControlGraphComponent : public XControlBaseComponent
{
public:
    static constexpr int C_numTypes = 10;
    static constexpr int C_numKinds = 12;
    static constexpr int C_numBands = 32;

    XControlGraphComponent();
    ~XControlGraphComponent() override;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool expand) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    void changeListenerCallback (juce::ChangeBroadcaster* broadcaster) override;
    void XupdateDSPParameterPhysicalDeviceID (const juce::HashMap<int, juce::int64>& physicalIDs,
                                              const juce::HashMap<int, juce::int64>& dspPhysicalIDs,
                                              const juce::HashMap<int, XDeviceGenericParameterID*>& genericDeviceIDs,
                                              const juce::HashMap<int, int>& dspTypes) override;
    void XupdateQueltaDSPParameterDSPDeviceType (QueltaDSPType type) override;
    void XsetDSPParameterDeviceProjectID (unsigned short id) override;
    void XsetDSPParameterModuleID (unsigned short id) override;
    void XsynchronizeWithProxyDSPValue() override;
    void XsynchronizeWithRemoteDSPValue() override;
    void XcurrentValueUpdatedHandler (juce::uint32 key, bool all) override;
    void XnumOfFrequencyBandUpdatedHandler (juce::uint32 count) override;
    void xdetachAllDSPProxy() override;
    bool xremapAllDSPProxy() override;
    bool xremapAllDSPProxyToNewDevice (juce::int64 physicalID, XDeviceGenericParameterID* device) override;

    void XsetNumberOfFrequencyBand (juce::uint8 count);
    void xexpandDSPParameterBasedOnBand (int type);
    void xclearGraphDSPParameters();
    void xclearGraphDSPProxys();
    void XupdateGraphNetworkDSPValue (int type, int kind, int band, int raw);
    void XsetGraphEditingAttributes (double graphMax, double graphMin, QueltaBooleanAttribute showMagnitude,
                                     QueltaBooleanAttribute showPhase);
    void XsetFirInfo (juce::uint16 moduleID);

    void XaddGraphListener (XControlGraphComponentListener* l)     { graphListeners.add (l); }
    void XremoveGraphListener (XControlGraphComponentListener* l)  { graphListeners.remove (l); }

    //==============================================================================
    std::array<juce::uint8, C_numTypes> bandCounts {};
    juce::OwnedArray<XDSPQueltaParameterID> bandParameters[C_numTypes][C_numKinds];
    juce::Array<XControlDSPProxy*> bandProxies[C_numTypes][C_numKinds];
    XDSPParameterDefinition* bandDefinitions[C_numTypes][C_numKinds] {};
    std::set<juce::uint32> bandKeys[C_numTypes];
    juce::int32 bandRawValues[C_numTypes][C_numKinds][C_numBands] {};
    double bandDisplayValues[C_numTypes][C_numKinds][C_numBands] {};
    double bandRoundedValues[C_numTypes][C_numKinds][C_numBands] {};
    juce::String bandDisplayStrings[C_numTypes][C_numKinds][C_numBands];
    juce::MemoryBlock bandData[C_numTypes][C_numKinds][C_numBands];
    juce::ListenerList<XControlGraphComponentListener> graphListeners;

    static const juce::String C_customFIRModuleName;   // "CUSTFIR0"

private:
    /** The band count of a type for a requested count n (the type table's limits). */
    static int xlimitBandCount (int type, int n);
    void xexpandType (int type);
    void xclearType (int type);
    void xstoreRaw (int type, int kind, int band, int raw);

    /** Applies a value to one band; true when it changed. */
    bool xapplyValue (int type, int kind, int band, const juce::var& value);
    void xnotifyGraph (int type);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlGraphComponent)
};
