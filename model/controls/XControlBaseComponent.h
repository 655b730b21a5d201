#pragma once

#include "model/core/components/XDragableComponent.h"
#include "model/core/components/XComponent.h"
#include "model/dsp/compile/XModuleComponentListener.h"
#include "model/identities/parameter/QueltaDSPType.h"
#include "model/controls/XControlComponentListener.h"
#include "model/controls/proxy/XControlProcessorLinks.h"

#include <array>
#include <memory>

class XCompilableComponent;
class XControlDSPProxy;
class XControlGraphID;
class XDSPParameterID;
class XDSPQueltaParameterID;
class XDSP3rdPartyParameterID;
class XDSPGenericParameterID;
class XDeviceGenericParameterID;
class XParameterDefinition;
class XProjectContainer;

/**
    The root of every control that a user places on a control panel. A model object, not a
    toolkit component: it holds the identities of the parameters it is bound to, its UI range
    and step, its value as UI raw integer, display value and raw DSP value with its display text,
    and a value mode. Offline (mode 0) a turned control writes into the current values of its
    DSP module; online (mode 1) it hands its value to the DSP parameter proxies and follows what
    they report.

    Binding kinds (controlType): 1 the maker's own DSP parameter, 2 a 3rd-party raw-string
    parameter, 3 a user-described protocol parameter, 4 a Lua driver parameter, 5 a Marvessa
    DSP parameter.

    The class keeps one concern per source file: this one (life cycle, online availability,
    binding queries), ...Conversion.cpp (the three value forms), ...Binding.cpp (identities,
    module and proxy attachment), ...ValuePath.cpp (writes and incoming values).

    Everything runs on the message thread; proxies reach the control through change messages.

    @see XControlComponentListener, XControlDSPProxy
*/
class XControlBaseComponent : public XDragableComponent,
                              public XComponentDestroyedListener,
                              public XModuleComponentListener
{
public:
    XControlBaseComponent();
    ~XControlBaseComponent() override;

    //==============================================================================
    // Life cycle
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    void XcloneDynamicDisplayNames (XBaseObject* target) override;
    void XclearDynamicDisplayNames() override;

    /** A DSP proxy reports a change: availability and shown value follow. */
    void changeListenerCallback (juce::ChangeBroadcaster* broadcaster) override;
    void XcomponentDestroyedHandler (XComponent* object) override;

    /** The control's part of a web page's object list: the common object fields, the bound
        parameters, the raw range and display texts, the read-only flag and the UI range (the
        last line without separator); records each parameter with the page in the map. The
        control kinds with an entry of their own write its head and keys around this. */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    /** One configuration line per bound parameter still in the map (with every page it stands
        on), taking the entry out; true. */
    bool XgenerateWebConfigFiles (juce::OutputStream* stream, XWebParameterMap& parameterMap) override;

    /** The parameter map's key of a bound parameter: h = h * 31 + c over the code points of
        "<device ID>:<proxy key>", wrapping at 32 bits. */
    static int XwebParameterHash (XDSPParameterID& parameter);

    /** Display-string tables and option lists stop at this many texts (a warning in the log). */
    static constexpr int C_maxWebTexts = 1024;

    /** A control placed from the palette takes the look its palette entry names (the entry's
        NAME, as "Dial" or "ToggleButton"): the factory gives every dial and button class one
        default look, whatever entry it was made for. The base has one look and ignores it. */
    virtual void XapplyPaletteEntryName (const juce::String& entryName)   { juce::ignoreUnused (entryName); }

    void XaddControlListener (XControlComponentListener* listener)     { controlListeners.add (listener); }
    void XremoveControlListener (XControlComponentListener* listener)  { controlListeners.remove (listener); }

    //==============================================================================
    // XML (the "COMPONENT" element; XControlBaseComponentXML.cpp)
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    // Property rows (XControlBaseComponentProperties.cpp)
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    //==============================================================================
    // Queries on the binding (no side effects unless said)
    int XgetDSPMaxValue() const;
    int XgetDSPMinValue() const;
    QueltaDSPType XgetDSPDeviceType() const;
    XProjectContainer* XgetDSPComponentProjectObject() const;
    bool XhasPresetDefined (unsigned short index) const;

    /** Writes the module's current value of every bound parameter into the module's preset
        `index`, making that preset when it does not exist yet. Only a control bound to the
        maker's own parameters, offline, with its module attached and a parameter definition
        that allows presets takes part; a key without a current value writes nothing. Preset
        numbers above 199 are refused with a log line. Answers how many values were written;
        the module is marked modified when any was. */
    int XcopyValueToPreset (unsigned short index);

    /** Takes the bound parameters' values out of the module's preset `index`; a preset left
        empty is deleted. Same conditions as XcopyValueToPreset, except that the definition's
        NO_PRESET is not consulted (values written earlier can always go). Answers how many
        values were removed; the module is marked modified when any was. */
    int XremoveFromPreset (unsigned short index);
    bool Xhas3rdPartyConfigDefined() const;
    bool Xget3rdPartyConfigName (juce::String& name) const;
    int Xget3rdPartyConfigDataType() const;
    juce::String Xget3rdPartyDevoziControlTargetString() const;
    juce::String Xget3rdPartyDevoziControlPrecision() const;
    bool Xremove3rdPartyConfigRequest();

    //==============================================================================
    // Conversions between the three value forms
    virtual juce::String XgetDisplayString();
    virtual const juce::StringArray& XgetParameterStringList();
    virtual juce::String XgetDSPDisplayStringFromDSPValue (int raw);
    virtual juce::String XgetDSPDisplayStirngFromDisplayRawValue (int uiRaw);
    virtual juce::var XconvertDisplayDoubleToDSPRawValue (double display);
    virtual int XconvertDisplayDoubleToDisplayRawValue (double display);
    virtual int XconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck (double display);
    virtual double XconvertDisplayRawValueToDisplayDouble (int uiRaw);
    double XconvertDSPtoDoubleDisplayValue (int raw);
    void xforceUpdateDisplayString();

    /** The new UI value snapped to the step in force (values at or beyond the range ends pass). */
    int xsnapToStep (int uiRaw) const;

    /** The raw DSP value of a UI raw value (own kinds: the same number). */
    int xconvertUIRawToRaw (int uiRaw) const;

    /** The UI raw value of a raw DSP value (own kinds: the same number). */
    int xconvertRawToUIRaw (int raw) const;

    /** Sets every display form from the raw value r now in dspValue; false without a cache. */
    bool xapplyRawToDisplayForms (int raw);

    /** Linear map of v from [a0, a1] onto [b0, b1] in 64-bit integers, truncating toward zero;
        b0 when a0 equals a1. */
    static int XlinearMap (juce::int64 v, juce::int64 a0, juce::int64 a1, juce::int64 b0, juce::int64 b1) noexcept;
    static double XroundHalfAway (double x) noexcept;
    static double XroundToDecimals (double x, int decimals) noexcept;

    /** 10^Q for Q from 1 to 4, else 1. */
    static double XdecimalScale (int decimals) noexcept;

    //==============================================================================
    // Binding
    /** Binds one more parameter (kinds 1 and 5 only); the control owns it when the result is
        true, the caller keeps it otherwise. */
    bool XaddDSPParameter (XDSPParameterID* parameter);

    /** A new identity of the parameter that recalls a project preset: the preset module
        "CPU____0" (device project ID 0, module ID 1, module type 7, channel 255, aux 0,
        parameter 0). A control bound to it sends the preset's ID to every device. */
    static std::unique_ptr<XDSPQueltaParameterID> XcreatePresetRecallParameter();
    bool XremoveDSPParameter (XDSPParameterID* parameter);
    void XclearAllDSPControlParameters();
    void XcreateInitialGenericControlParameter();
    void XcreateInitialLuaDriverControlParameter();
    void xupdateLuaControlParameterMaxMinFromUI();
    void XupdateDSPParameterCache();
    XParameterDefinition* xobtainDSPParameterCache (XDSPParameterID* parameter);
    void XdetermineGenericProtocol (juce::Array<int>& protocols);
    void XdetermineLuaDriverProtocol (juce::Array<int>& protocols);

    /** A description of the first bound parameter ("Unknown" when there is none to describe). */
    juce::String XgetFirstControlParamDescriptionName();

    /** Every bound Marvessa identity takes the offset and rebuilds its target text. */
    void XsetAWDSPParameterOffset (int offset);

    virtual void XupdateDSPParameterPhysicalDeviceID (const juce::HashMap<int, juce::int64>& physicalIDs,
                                                      const juce::HashMap<int, juce::int64>& dspPhysicalIDs,
                                                      const juce::HashMap<int, XDeviceGenericParameterID*>& genericDeviceIDs,
                                                      const juce::HashMap<int, int>& dspTypes);
    virtual void XupdateQueltaDSPParameterDSPDeviceType (QueltaDSPType type);
    virtual void XsetDSPParameterDeviceProjectID (unsigned short id);
    virtual void XsetDSPParameterModuleID (unsigned short id);
    void xexpandToAllDeviceDSPParameterList (XDSPQueltaParameterID* model);

    /** Gives every bound identity of the maker's own parameters the channel and aux under which
        the device and the module hold its parameter (XParameterDefinition::XaddressValue), so
        that a module-wide or aux parameter bound as channel 0 finds its proxy and its module
        value; renews the keys of what changed. Answers whether any identity changed. */
    bool XaddressDSPParameters();

    /** The DSP module the first bound own parameter names in its project (project device and
        module ID), or null: a control placed or loaded away from its module's page finds the
        module's current values through it. */
    XCompilableComponent* XfindBoundModule() const;

    //==============================================================================
    // Offline and online attachment
    virtual void xattachOfflineDSPModule (XCompilableComponent* module);
    virtual void xdetachOfflineDSPModule();
    virtual void xdetachAllDSPProxy();
    virtual bool xremapAllDSPProxy();
    virtual bool xremapAllDSPProxyToNewDevice (juce::int64 physicalID, XDeviceGenericParameterID* device);
    void XconnectOnlineDSPProxyMode (juce::int64 physicalID, XDeviceGenericParameterID* device);
    void XsubscribeDevoziDSPValueUpdate (bool subscribe);
    void xupdateToolTips();

    //==============================================================================
    // Value path
    void XupdateNetworkDSPValue (int uiRaw);
    void XupdateNetworkDSPValue (const juce::String& text);

    /** A typed number (the control-logic text box): stored as the value, its text as the display
        text, sent like a string; an unchanged number sends nothing. */
    void XupdateNetworkDSPValue (double value);

    /** Typed bytes (the control-logic text box): stored as the value, their hex as the display
        text; only own-parameter bindings take them. An unchanged block sends nothing. */
    void XupdateNetworkDSPValue (const juce::MemoryBlock& bytes);

    void xupdateLinkComponent (bool force);
    virtual void xupdateObjectDSPValue (const juce::var& value);
    void XcurrentValueUpdatedHandler (juce::uint32 key, bool all) override;
    virtual void XsynchronizeWithProxyDSPValue();
    virtual void XsynchronizeWithRemoteDSPValue();

    //==============================================================================
    bool periodicBroadcast = false;
    bool onlineAvailable = true;
    bool onlineDisabled = false;
    juce::int32 controlType = 1;
    juce::int32 valueMode = 1;
    bool devoziSubscribed = false;
    juce::OwnedArray<XDSPParameterID> dspParameters;
    juce::HashMap<int, int> dspParameterKeys;
    std::array<std::unique_ptr<XControlGraphID>, 10> graphParameters;
    bool showUnit = true;
    juce::int32 uiMax = C_notSetMax;
    juce::int32 uiMin = C_notSetMin;
    juce::int32 uiStep = C_notSetStep;
    juce::int32 targetValue = -1;
    juce::String controlDescription;
    bool nonControllable = false;
    bool toAllDevices = false;
    juce::Array<juce::int64> allDeviceIDs;
    juce::Array<juce::int32> allDSPTypes;
    bool alwaysSend = false;
    XCompilableComponent* offlineModule = nullptr;
    juce::ListenerList<XControlComponentListener> controlListeners;
    XControlProcessorLink processorLink;
    juce::Array<XControlDSPProxy*> dspProxies;
    juce::int32 displayRawValue = 0;
    double displayValue = 0.0;
    double roundedDisplayValue = 0.0;
    juce::String displayString;
    juce::var dspValue { -1 };
    juce::String toolTip;
    juce::int32 networkDelay = -1;
    XCompilableComponent* lastOfflineModule = nullptr;
    bool offlineAttached = false;
    bool useAux = false;
    bool alwaysOnline = false;
    XParameterDefinition* parameterDefinition = nullptr;
    XDSP3rdPartyParameterID* thirdPartyParameter = nullptr;
    XDSPGenericParameterID* genericParameter = nullptr;

    //==============================================================================
    static constexpr juce::int32 C_notSetMax = 2147483647;
    static constexpr juce::int32 C_notSetMin = -2147483647;
    static constexpr juce::int32 C_notSetStep = 2147483647;

    static const juce::String C_virentolPresetModuleDefName;   // "CPU____0"
    static const juce::String C_devoziPresetModuleDefName;     // "CORCPU_0"
    static const juce::StringArray C_emptyStringArray;
    static const juce::Array<int> C_emptyValueArray;
    static const juce::String C_optionStringTokens;    // ","
    static const juce::String C_optionStringQuotes;    // "'"

    // Attribute tags: a blank, the name, '="'.
    static const juce::String C_controlThirdPartyTag;
    static const juce::String C_control3rdPartyTag;    // older name, read only
    static const juce::String C_controlGenericTag;
    static const juce::String C_controlLuaDriverTag;
    static const juce::String C_controlMarvessaTag;
    static const juce::String C_controlMaxTag;
    static const juce::String C_controlMinTag;
    static const juce::String C_controlStepTag;
    static const juce::String C_controlTargetTag;
    static const juce::String C_nonControlTag;
    static const juce::String C_onlineDisabledTag;
    static const juce::String C_controlUseAuxTag;
    static const juce::String C_controlToAllDeviceTag;
    static const juce::String C_controlDeviceListTag;
    static const juce::String C_controlDSPTypeListTag;
    static const juce::String C_controlNetworkDelayTag;
    static const juce::String C_controlAlwaysOnlineTag;
    static const juce::String C_controlDescriptionTag;
    static const juce::String C_controlShowUnitTag;

    /** The bare attribute name of a tag constant. */
    static juce::String XtagName (const juce::String& tag);

    /** Device lists longer than this in a file are cut (a project holds at most 65,535 devices). */
    static constexpr int C_maxListedDevices = 65535;

protected:
    /** A new empty identity of the class the binding kind needs; none for an invalid kind. */
    std::unique_ptr<XDSPParameterID> xcreateParameterOfKind() const;

    void xnotifyOnlineStatus();
    void xnotifyValueChanged();
    void xnullCaches() noexcept;
    void xreleaseProxy (XControlDSPProxy* proxy);
    bool xattachProxy (XControlDSPProxy* proxy, bool& available);

    /** The two remaps: every bound identity's proxy, optionally after moving it to a device. */
    bool xattachProxies (bool moveToDevice, juce::int64 physicalID, XDeviceGenericParameterID* device);

    /** The "Control Action Value" row of the kinds that send targetValue: a choice of the value
        names (row 27) when there are any, else free text (row 26), showing targetValue. */
    void xaddActionValueRow (XPropertyDataList& list, bool readOnly);

    /** Applies row 26 (a typed number) or 27 (a chosen value name) to targetValue; true when it
        changed (the caller marks the panel modified). */
    bool xapplyActionValueText (const juce::var& value);
    bool xapplyActionValueChoice (const juce::var& value);
    void xwriteToModule (const juce::var& value);

    /** Sends the stored value by the value mode: to the proxies online, into the module offline. */
    void xsendValue();

    /** Appends a loaded identity (proxy key regenerated) and enters its key. */
    void xbindLoadedParameter (XDSPParameterID* parameter);

    /** Lets go of the module the control returns to offline, and of its end notice. */
    void xforgetLastOfflineModule();

    /** XaddressDSPParameters for one identity, before its keys are made; true when it changed. */
    static bool xaddressIdentity (XDSPParameterID& parameter);

    /** Writes a tag constant, the value and the closing quote. */
    static bool xwriteTag (juce::OutputStream* stream, const juce::String& tag, const juce::String& value);

    /** A boolean attribute: true only for exactly "TRUE". */
    static bool xreadFlag (const juce::XmlElement& element, const juce::String& tag);

    /** True for the preset button, whose binding rows differ. */
    virtual bool xisPresetButton() const  { return false; }

    bool xhasOwnCache() const noexcept   { return parameterDefinition != nullptr && (controlType == 1 || controlType == 5); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlBaseComponent)
};
