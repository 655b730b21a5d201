#pragma once

#include "model/panels/XControlPanelContainer.h"

/**
    A web page that a Virentol site manager serves; the page generation belongs to the web panel generator.
    Written as "WEB_PANEL".

    Message thread only.
*/
class XControlPanelWebContainer : public XControlPanelContainer
{
public:
    XControlPanelWebContainer();
    ~XControlPanelWebContainer() override = default;

    /** Bit 64 of the pasted component's container-kind mask. */
    bool XallowComponentPaste (unsigned int pasteTargets) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    static const juce::String C_elementName;
    static constexpr unsigned int C_pasteBit = 64;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanelWebContainer)
};
