#pragma once

#include "model/drawing/XDrawingComponent.h"

/**
    An embedded web browser on a control panel: the home address it loads and which toolbar
    controls it shows. The three button flags only count while the menu bar is shown, and
    hiding the menu bar clears them. Default size 300 x 200.

    Message thread only.
*/
class XDrawingWebBrowserComponent : public XDrawingComponent
{
public:
    XDrawingWebBrowserComponent() = default;
    ~XDrawingWebBrowserComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** The three button rows show false and are read-only while the menu bar is hidden. */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** A flag set to the value it has already answers false and marks nothing modified. */
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    //==============================================================================
    juce::String homeURL;
    bool showMenuBar = false;
    bool reloadButton = false;
    bool backButton = false;
    bool forwardButton = false;

    static constexpr int C_defaultWidth = 300;
    static constexpr int C_defaultHeight = 200;

    static const juce::String C_WebUrlTag;
    static const juce::String C_WebShowMenuTag;
    static const juce::String C_WebShowReloadTag;
    static const juce::String C_WebShowBackTag;
    static const juce::String C_WebShowForwardTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingWebBrowserComponent)
};
