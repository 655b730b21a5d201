#pragma once

#include "model/controls/XControlBaseComponent.h"

/** A box that shows the display text of a generic or Lua-driver parameter and sends typed text
    through the text form of the value path. Message thread only. */
class XControlTextBoxComponent : public XControlBaseComponent
{
public:
    XControlTextBoxComponent() = default;
    ~XControlTextBoxComponent() override = default;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlTextBoxComponent)
};
