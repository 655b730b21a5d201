#pragma once

#include "model/panels/XControlPanelContainer.h"

/**
    The page of a Virentol PC panel.
    Written as "PC_PANEL".

    Message thread only.
*/
class XControlPanelPCContainer : public XControlPanelContainer
{
public:
    XControlPanelPCContainer();
    ~XControlPanelPCContainer() override = default;

    /** Bit 16 of the pasted component's container-kind mask. */
    bool XallowComponentPaste (unsigned int pasteTargets) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    static const juce::String C_elementName;
    static constexpr unsigned int C_pasteBit = 16;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanelPCContainer)
};
