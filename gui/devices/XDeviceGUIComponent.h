#pragma once

#include "gui/blocks/XGUICardConnectivityComponent.h"

class XBaseDevice;

/**
    The block of one project device on a project's system canvas: a card-slot block with the
    device's picture, name, points and option-card slots and, below them, whether the device
    is mapped to a discovered physical device ("Mac : ...") and which control IP address it
    carries ("Control IP : ..."). A device that could be mapped and is not is drawn in the
    translucent mappable colour. It offers the common popup entries of every device block
    (copy, delete, move to top, move to back); the family blocks add their own.

    A model that is not an XBaseDevice is still drawn as a card-slot block, without icon,
    extra height or mapping lines.

    Message thread only.

    @see XGUICardConnectivityComponent, XDanteDeviceGUIComponent
*/
class XDeviceGUIComponent : public XGUICardConnectivityComponent
{
public:
    explicit XDeviceGUIComponent (XComponent* model);

    /** Empties the candidate lists, then the card-slot block goes. */
    ~XDeviceGUIComponent() override;

    //==============================================================================
    /** Extra height for a device with both kinds of mapping, the card-slot initialisation,
        the device's picture, black border and the device base colour; mapping shown. */
    void XobjectInitialize() override;

    /** Copy, Delete, Move to Top, Move to Back; only in edit mode with drag and drop on.
        Always true. */
    bool XpreparePopup (juce::PopupMenu* menu) override;

    /** The common device actions (40 to 43); anything else goes to the base. */
    void XperformPopupAction (int id) override;

    /** Recomputes the extra height, then the connectivity refresh. */
    void XobtainDataFromModel() override;

    /** The card-slot block, then the mapping lines (not during a move or resize). */
    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** One text line below the points. */
    struct XMappingLine
    {
        juce::String text;
        juce::Colour colour;
        int top = 0;
    };

    /** The lines the next paint draws under the points, bottom line first, and whether the
        body is drawn in the mappable colour. Nothing during a move or resize or without a
        device model. */
    juce::Array<XMappingLine> XgetMappingLines (bool& drawnMappable);

    /** The model as a project device, or null. */
    XBaseDevice* XgetDeviceModel() const noexcept;

    //==============================================================================
    /** When set, paint shows whether the device is mapped (the Dante view objects clear it). */
    bool mappingIndication = false;

    /** Candidate lists the popups of derived blocks fill while building a menu and read back
        when an entry is chosen. The Dante block uses C_danteCandidateList (64-bit physical
        device IDs in menu order); the other three belong to the family blocks. */
    juce::Array<juce::int64> candidateLists[4];
    static constexpr int C_danteCandidateList = 1;

    /** Height a derived block reserves below the points for its own rows. */
    int baseExtraHeight = 0;

    /** Popup item IDs of the common entries. */
    static constexpr int C_deleteItemID = 40;
    static constexpr int C_copyItemID = 41;
    static constexpr int C_moveToTopItemID = 42;
    static constexpr int C_moveToBackItemID = 43;

private:
    void xupdateExtraHeight();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceGUIComponent)
};
