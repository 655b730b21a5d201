#include "model/ctl/base/XCTLCompilableUserDefinedComponent.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XLogger.h"

namespace
{
    /** Properties 193 to 198 in order, with the point type and direction each sets. */
    struct UserCountProperty { int id; QueltaIOType type; bool input; };

    constexpr UserCountProperty C_userCountProperties[] = {
        { 193, QueltaIOTypeControllerLogic, true },   { 194, QueltaIOTypeControllerLogic, false },
        { 195, QueltaIOTypeControllerNumeric, true }, { 196, QueltaIOTypeControllerNumeric, false },
        { 197, QueltaIOTypeControllerByteStream, true }, { 198, QueltaIOTypeControllerByteStream, false }
    };
}

void XCTLCompilableUserDefinedComponent::XobjectInitialize()
{
    XCTLCompilableComponent::XobjectInitialize();
    userDefinedPoints = true;
}

bool XCTLCompilableUserDefinedComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XCTLCompilableComponent::XloadXMLAttribute (element);

    // The counts build points; a damaged or hostile file must not make thousands of them.
    for (auto type : C_userPointTypes)
    {
        for (auto* count : { &numUserIn[type], &numUserOut[type] })
        {
            const auto clamped = juce::jlimit (0, C_maxUserPoints, *count);

            if (clamped != *count)
                XLogger::Xlog (XLogLevelError, "XCTLCompilableUserDefinedComponent::XloadXMLAttribute: point count "
                                                   + juce::String (*count) + " of block " + name + " out of range; "
                                                   + juce::String (clamped) + " used");
            *count = clamped;
        }
    }

    return true;
}

bool XCTLCompilableUserDefinedComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XCTLCompilableComponent::XloadPropertyAttributes (list, flag1, flag2);
    list.XremovePropertyData (QueltaPropertyIDNumInputGroups);
    list.XremovePropertyData (QueltaPropertyIDNumOutputGroups);

    const bool readOnly = ! (flag1 && flag2 && ! nonEditable);

    for (const auto& property : C_userCountProperties)
    {
        const auto count = property.input ? numUserIn[property.type] : numUserOut[property.type];
        list.XaddPropertyData ((QueltaPropertyID) property.id, readOnly, juce::var (count + 1));
    }

    return true;
}

bool XCTLCompilableUserDefinedComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    for (const auto& property : C_userCountProperties)
    {
        if ((int) id != property.id)
            continue;

        auto& count = property.input ? numUserIn[property.type] : numUserOut[property.type];
        const auto wanted = juce::jlimit (0, C_maxUserPoints, (int) value - 1);

        if (wanted == count)
            return false;

        count = wanted;
        XreConstructIOPointsFromDefinition();
        XpropagateParentModifiedState (true);
        return true;
    }

    return XCTLCompilableComponent::XupdatePropertyAttributes (id, value);
}
