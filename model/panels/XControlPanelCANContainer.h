#pragma once

#include "model/panels/XControlPanelContainer.h"

/**
    One small panel on a Devozi processor's CAN bus (four buttons, one knob, or both), always
    made from one of the built-in templates and held by an XCANControllerContainer. Adds the
    panel's bus address and the name of the template it came from. Written as "CAN_PANEL".

    Message thread only.

    @see XCANControllerContainer
*/
class XControlPanelCANContainer : public XControlPanelContainer
{
public:
    XControlPanelCANContainer();
    ~XControlPanelCANContainer() override = default;

    /** Fills the panel from the first "CAN_PANEL" element of a built-in template. */
    bool XloadContainerXMLFromResource (const char* resourceName) override;

    /** Bit 5 of the mask: the components that mini panels take. */
    bool XallowComponentPaste (unsigned int pasteTargets) override;

    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** The panel rows without the password: a CAN panel has no log-in. */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Produces nothing; true. */
    virtual bool XcompileCANPanel (const juce::HashMap<int, juce::int64>& deviceIDs,
                                   const juce::HashMap<int, juce::int64>& dspDeviceIDs,
                                   const juce::HashMap<int, XDeviceGenericParameterID*>& genericParameters,
                                   const juce::HashMap<int, int>& dspTypes,
                                   QueltaResultStatus& status, juce::String& message);

    /** Stores the bus ID and ends the name with " (ID:<id>)", exactly once. */
    void XsetCANBusID (juce::uint8 id);

    juce::uint8 canBusID = 0;
    juce::String resourceName;

    /** What XsetCANBusID last appended to the name; not saved. */
    juce::String idSuffix;

    static const juce::String C_elementName;
    static const juce::String C_busIDTag;
    static const juce::String C_resourceTag;
    static constexpr unsigned int C_pasteBit = 32;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanelCANContainer)
};
