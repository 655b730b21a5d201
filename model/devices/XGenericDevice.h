#pragma once

#include "model/devices/XDevoziBaseDevice.h"

/**
    The project model of another maker's device known only from its definition: a card-based
    block with the definition's points and mapping rules, the generic network-view tile, and
    the control pages of the panel file its definition names (CHILD, in the folder
    "ThirdPartyControlScreen"). Its element is "GENERIC_DEVICE", without device parameters.

    Message thread only.

    @see XDevoziBaseDevice, XDanteDevice
*/
class XGenericDevice : public XDevoziBaseDevice
{
public:
    explicit XGenericDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XGenericDevice() override = default;

    void XobjectInitialize() override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The generic tile, whatever the definition says. */
    QueltaObjectID XgetNetworkViewGUIObjectID() override   { return C_genericNetworkViewObjectID; }

    /** The pages of the panel file named by CHILD; embedded resources are not consulted. */
    bool XcreateDefaultChild() override;

    /** A generic device offers no run-time panels: both lists stay as they are. */
    void XcreateObjectControlPanel (XBaseObject*, juce::Array<XBaseObject*>&, juce::StringArray&) override {}

    static const juce::String C_elementName;   ///< "GENERIC_DEVICE"

    static constexpr int C_defaultWidth = 250;
    static constexpr int C_defaultHeight = 120;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericDevice)
};
