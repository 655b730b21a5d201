#pragma once

#include "model/core/connectivity/XConnectivityComponent.h"

/**
    The connectivity component whose points follow its definition's IO dimension table: group 0
    once, group 1 once per input group, group 2 once per output group, group 3 once. The user
    chooses the number of input and output groups ("# of Input", "# of Output"); a rebuild
    keeps every point whose position, type and direction still fit, with its links.

    A user-defined block (userDefinedPoints, set by its class) instead declares per point type
    how many inputs and outputs it has.

    Base of the system drawing components, the DSP and control-logic modules and some device
    models. Message thread only.

    @see XConnectivityComponent, XConnectivityObjectDefinition
*/
class XModuleConnectivityComponent : public XConnectivityComponent
{
public:
    static constexpr int C_numUserPointTypes = 6;

    XModuleConnectivityComponent() = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** Builds the point lists anew from the definition (or the user counts), reusing the
        points that still fit and deleting the others. False without a connectivity definition. */
    bool XreConstructIOPointsFromDefinition() override;

    //==============================================================================
    int numInGroups = 0;
    int numOutGroups = 0;
    int numUserIn[QueltaIOTypeCount] = {};
    int numUserOut[QueltaIOTypeCount] = {};
    bool userDefinedPoints = false;

    //==============================================================================
    static const juce::String C_numInGroupTag;
    static const juce::String C_numOutGroupTag;
    static const juce::String C_numUserInTag;
    static const juce::String C_numUserOutTag;

    /** The point types a user-defined block can have: 0, 1, 6, 17, 18, 19. */
    static const QueltaIOType C_userPointTypes[C_numUserPointTypes];

private:
    struct Rebuild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XModuleConnectivityComponent)
};
