#pragma once

#include "model/panels/XControlPanelContainer.h"

/**
    The page of a Murvel wall panel, filled from the template its device definition names; no password rows.
    Written as "MURVEL_PANEL".

    Message thread only.
*/
class MurvelPanelContainer : public XControlPanelContainer
{
public:
    MurvelPanelContainer();
    ~MurvelPanelContainer() override = default;

    /** Fills the panel from the first "MURVEL_PANEL" element of an embedded template. */
    bool XloadContainerXMLFromResource (const char* resourceName) override;

    /** Bit 512 of the pasted component's container-kind mask. */
    bool XallowComponentPaste (unsigned int pasteTargets) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    static const juce::String C_elementName;
    static constexpr unsigned int C_pasteBit = 512;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MurvelPanelContainer)
};
