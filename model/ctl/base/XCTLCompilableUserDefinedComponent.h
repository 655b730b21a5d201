#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/**
    The base of the Lua script block: the user chooses how many logic, numeric and byte-stream
    inputs and outputs it has (properties 193 to 198, each shown as the count plus 1) instead of
    the definition's fixed points.

    Message thread.
*/
class XCTLCompilableUserDefinedComponent : public XCTLCompilableComponent
{
public:
    /** The most points of one kind a user may give the block. */
    static constexpr int C_maxUserPoints = 64;

    XCTLCompilableUserDefinedComponent() = default;

    void XobjectInitialize() override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLCompilableUserDefinedComponent)
};
