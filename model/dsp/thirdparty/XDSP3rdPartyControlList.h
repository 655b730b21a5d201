#pragma once

#include "model/core/XBaseObject.h"
#include "model/dsp/thirdparty/XDSP3rdPartyConfigData.h"

#include <array>

/**
    The 3rd-party control configurations of one DSP module (object type 230003), keyed by the
    packed parameter key, with the most configurations its device may hold (MAX_CONFIG). Saved
    as the module's "DSP_3RDPARTY_LIST" element with one "DSP_3RD_PARTY" child per entry.

    The entries live in 101 fixed slots (key as unsigned mod 101), each a chain with the newest
    entry first; that order is the order of writing, cloning and listing, so files come out the
    same whatever the history within one slot.

    Owned by its module; message thread only.

    @see XDSP3rdPartyConfigData, XDSPModuleComponent
*/
class XDSP3rdPartyControlList : public XBaseObject
{
public:
    static constexpr int C_numSlots = 101;
    static constexpr juce::uint32 C_defaultMaxConfig = 100;

    XDSP3rdPartyControlList() = default;
    ~XDSP3rdPartyControlList() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    /** The entry of a key, or null. */
    XDSP3rdPartyConfigData* XgetConfig (int key) const;

    /** Inserts an entry under its key at the front of its slot; a key already held is logged
        and the entry goes. */
    bool xaddConfig (std::unique_ptr<XDSP3rdPartyConfigData> entry);

    /** Removes and deletes the entry of a key; false when none. */
    bool XremoveConfig (int key);

    /** Deletes every entry. */
    void XclearConfigs();

    /** The entries in slot order, each chain front to back. */
    juce::Array<XDSP3rdPartyConfigData*> XgetConfigsInOrder() const;

    int XgetNumConfigs() const;

    //==============================================================================
    juce::uint32 maxConfig = C_defaultMaxConfig;

    static const juce::String C_maxConfigTag;
    static const juce::String C_elementName;
    static const juce::String C_entryElementName;

private:
    static int xslotOf (int key) noexcept   { return (int) ((juce::uint32) key % (juce::uint32) C_numSlots); }

    std::array<juce::OwnedArray<XDSP3rdPartyConfigData>, C_numSlots> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSP3rdPartyControlList)
};
