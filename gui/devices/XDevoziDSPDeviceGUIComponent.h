#pragma once

#include "gui/devices/XDevoziDeviceGUIComponent.h"

class XDevoziDSPDevice;

/**
    The block of a Devozi DSP processor: the Virentol device block plus one button in its body
    per project function the device hosts (web interface, scheduler, universal controller, CAN
    bus controller, associated Tactra designs), each asking the editor to open it, and the first
    three also as popup entries. The buttons stand in one centred column at the bottom of the
    body, the controller lowest; each reserves 20 pixels of the block's height.

    Message thread only.

    @see XVirentolDeviceGUIComponent, XDevoziControlDeviceGUIComponent
*/
class XDevoziDSPDeviceGUIComponent : public XDevoziDeviceGUIComponent,
                                     public juce::Button::Listener
{
public:
    explicit XDevoziDSPDeviceGUIComponent (XComponent* model);
    ~XDevoziDSPDeviceGUIComponent() override;

    /** Option flags, reserved height and buttons from the model, then the device block. */
    void XobjectInitialize() override;

    /** Follows the model's options: buttons added or removed, height and layout updated. */
    void XobtainDataFromModel() override;

    /** The block's three entries (when the device hosts any), then the Virentol block's. */
    bool XpreparePopup (juce::PopupMenu* menu) override;

    /** Entries 56 to 58; anything else goes to the Virentol block. */
    void XperformPopupAction (int id) override;

    /** The card-slot layout, then the button column. */
    void resized() override;

    void buttonClicked (juce::Button* button) override;

    //==============================================================================
    enum XButton { webInterface = 0, scheduler, controller, canController, associatedTactras, numButtons };

    /** The options of a model, in XButton order. */
    static std::array<bool, numButtons> XgetOptions (XComponent* model);

    /** Special actions sent to the editors. */
    static constexpr int C_actionWebInterface = 0;
    static constexpr int C_actionScheduler = 1;
    static constexpr int C_actionController = 2;
    static constexpr int C_actionControlDevice = 3;
    static constexpr int C_actionEmbeddedControlDevice = 4;
    static constexpr int C_actionCANController = 5;

    static constexpr int C_webItemID = 56;
    static constexpr int C_schedulerItemID = 57;
    static constexpr int C_controllerItemID = 58;

    /** The component ID standing for the control device inside the DSP device. */
    static constexpr juce::uint16 C_embeddedControlDeviceID = 0xFFFF;

    juce::TextButton buttons[numButtons];
    std::array<bool, numButtons> options {};

    /** Carries out the associated-Tactras menu's choice j (1-based; 0 dismissed). */
    void XperformTactraChoice (int j);

private:
    void xsendAction (int action, XBaseObject* object);
    void xshowTactraMenu();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDSPDeviceGUIComponent)
};
