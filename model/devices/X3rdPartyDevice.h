#pragma once

#include "model/devices/XDevoziBaseDevice.h"

/**
    The device model of another maker's equipment drawn in the system view: a card-based block
    with the points and card slots of its definition, listed in the bill of materials and the
    drawing, optionally mapped to a discovered device or given a control IP. It adds only its
    element and its default size to the Devozi family.

    Its element is written under the tag "GENERIC_DEVICE", one of the tags the project loads
    (the object itself is chosen by DEF_ID), so a 3rd-party device survives a save and reopen.
    Files that carry the element as "THIRD_PARTY_DEVICE" are read as well.

    Message thread only.

    @see XDevoziBaseDevice
*/
class X3rdPartyDevice : public XDevoziBaseDevice
{
public:
    explicit X3rdPartyDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~X3rdPartyDevice() override = default;

    /** The family's initialisation; the block keeps its default size of 250 x 120 (the
        sizable part's initialisation would shrink it to the generic initial size). */
    void XobjectInitialize() override;

    /** Writes the whole element: tag, card-connectivity body, master card, end tag. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    static const juce::String C_elementName;
    static const juce::String C_legacyElementName;

    static constexpr int C_defaultWidth = 250;
    static constexpr int C_defaultHeight = 120;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (X3rdPartyDevice)
};
