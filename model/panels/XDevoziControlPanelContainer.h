#pragma once

#include "model/panels/XControlPanelContainer.h"

/**
    A control page of a Devozi control device: the panel rows plus background colour and image.
    Written as "DEVOZI_PANEL".

    Message thread only.
*/
class XDevoziControlPanelContainer : public XControlPanelContainer
{
public:
    XDevoziControlPanelContainer();
    ~XDevoziControlPanelContainer() override = default;

    /** Bit 128 of the pasted component's container-kind mask. */
    bool XallowComponentPaste (unsigned int pasteTargets) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    static const juce::String C_elementName;
    static constexpr unsigned int C_pasteBit = 128;
    static const juce::String C_sizeNames[10];
    static const int C_sizeWidths[10];
    static const int C_sizeHeights[10];

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziControlPanelContainer)
};
