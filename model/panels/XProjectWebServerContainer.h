#pragma once

#include "model/core/containers/XNamedContainer.h"

/**
    The web pages a Virentol site manager (or console) serves: its web control panels, each a
    page of a multi-page editor. The factory gives it a name registry, so page names are unique
    without regard to case. Written as "WEB_SERVER".

    Message thread only.

    @see XControlPanelWebContainer
*/
class XProjectWebServerContainer : public XNamedContainer
{
public:
    XProjectWebServerContainer();
    ~XProjectWebServerContainer() override = default;

    /** One control panel editor (220013) per web page; panel type 1. False when no editor could be made. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    /** Adds one new web page; false (logged) when the factory makes none. */
    bool XcreateDefaultChild() override;

    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    static const juce::String C_elementName;
    static const juce::String C_allowedChildElementNames[1];
    static constexpr int C_editorObjectID = 220013;
    static constexpr int C_panelObjectID = 130015;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectWebServerContainer)
};
