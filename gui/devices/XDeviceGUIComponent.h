#pragma once

#include "gui/blocks/XGUICardConnectivityComponent.h"

class XBaseDevice;
class XBaseObject;
class XProjectContainer;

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

    /** What the family blocks' popups fill while building a menu and read back when an entry
        is chosen; each list keeps the values of the last menu until the next one. */
    /** Project Devozi DSP devices a control device may be associated with, by component ID
        (a device deleted meanwhile is simply not found again). */
    juce::Array<unsigned short> associableDSPDevices;
    /** Physical device IDs of the mapping submenu, in menu order (entry 1000001 + k). */
    juce::Array<juce::int64> mappingCandidates;
    /** One flag per mapping candidate: its option cards match the design (Virentol), or it
        was registered when the menu was built (Marvessa). */
    juce::Array<bool> cardMatchFlags;
    /** Physical device IDs the design may be imported from. */
    juce::Array<juce::int64> importCandidates;

    /** Height a derived block reserves in its body for its own controls. */
    int reservedHeight = 0;

    /** What a mapping or import entry shows of one physical device. */
    struct XPhysicalDeviceSummary
    {
        bool registered = false;
        juce::String name, modelName, mac;
        bool online = false;
    };

    /** The registry's device with that ID, described from its proxy's identity (the registry's
        lock is held for the look-up alone, the proxy's identity lock while the texts are
        copied); registered is false when the ID is no longer in the registry. */
    static XPhysicalDeviceSummary XdescribePhysicalDevice (juce::int64 deviceID);

    /** The physical model names a device may be mapped to: the series models of a Devozi-family
        definition that lists any, else the device's physical model name alone. */
    static juce::StringArray XgetMappingModelNames (XBaseDevice& device);

    /** Refills mappingCandidates with the registered devices of each model name, in name
        order (a name listed twice lists its devices twice); cardMatchFlags is emptied. True
        when any device was found. */
    bool XcollectMappingCandidates (const juce::StringArray& modelNames);

    /** The project holding a model, found by walking up its parents; null when none. */
    static XProjectContainer* XfindProject (XBaseObject* object);

    /** The model is mapped: a mapped ID and the physical device held. */
    static bool XisMapped (const XBaseDevice& device) noexcept;

    /** Popup item IDs of the mapping submenus. */
    static constexpr int C_noDeviceItemID = 1000;
    static constexpr int C_firstCandidateItemID = 1000001;

    /** Popup item IDs of the common entries. */
    static constexpr int C_deleteItemID = 40;
    static constexpr int C_copyItemID = 41;
    static constexpr int C_moveToTopItemID = 42;
    static constexpr int C_moveToBackItemID = 43;

private:
    void xupdateExtraHeight();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceGUIComponent)
};
