#pragma once

#include "model/panels/XControlPanelContainer.h"

class XVirentolMiniPanelConfig;

/**
    The page of a Virentol mini wall panel, filled from the template its device definition names. It shows no password row: a password comes only with its XML.
    Written as "MINI_PANEL".

    Message thread only.
*/
class XControlPanelMiniContainer : public XControlPanelContainer
{
public:
    XControlPanelMiniContainer();
    ~XControlPanelMiniContainer() override = default;

    /** Fills the panel from the first "MINI_PANEL" element of an embedded template. */
    bool XloadContainerXMLFromResource (const char* resourceName) override;

    /** Bit 32 of the pasted component's container-kind mask. */
    bool XallowComponentPaste (unsigned int pasteTargets) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Binds the mini controls to their devices and writes their records (64 bytes each,
        big-endian, at most 240) into the device's control table. False, status 2 and a
        message for a null configuration. */
    virtual bool XcompileMiniPanel (const juce::HashMap<int, juce::int64>& deviceIDs,
                                    const juce::HashMap<int, juce::int64>& dspDeviceIDs,
                                    const juce::HashMap<int, XDeviceGenericParameterID*>& genericParameters,
                                    const juce::HashMap<int, int>& dspTypes,
                                    XVirentolMiniPanelConfig* config, QueltaResultStatus& status, juce::String& message);

    static const juce::String C_elementName;
    static constexpr unsigned int C_pasteBit = 32;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanelMiniContainer)
};
