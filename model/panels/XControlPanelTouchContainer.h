#pragma once

#include "model/panels/XControlPanelContainer.h"

/**
    The page of a Virentol touch panel: one size, 800 x 430.
    Written as "TOUCH_PANEL".

    Message thread only.
*/
class XControlPanelTouchContainer : public XControlPanelContainer
{
public:
    XControlPanelTouchContainer();
    ~XControlPanelTouchContainer() override = default;

    /** Bit 8 of the pasted component's container-kind mask. */
    bool XallowComponentPaste (unsigned int pasteTargets) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    static const juce::String C_elementName;
    static constexpr unsigned int C_pasteBit = 8;
    static const juce::String C_sizeNames[1];
    static const int C_sizeWidths[1];
    static const int C_sizeHeights[1];

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanelTouchContainer)
};
