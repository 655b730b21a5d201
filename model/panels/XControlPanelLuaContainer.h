#pragma once

#include "model/panels/XControlPanelContainer.h"

/**
    An interface page of a Lua device driver: background colour and image instead of the password rows.
    Written as "LUA_PANEL".

    Message thread only.
*/
class XControlPanelLuaContainer : public XControlPanelContainer
{
public:
    XControlPanelLuaContainer();
    ~XControlPanelLuaContainer() override = default;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanelLuaContainer)
};
