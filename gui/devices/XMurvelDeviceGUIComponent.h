#pragma once

#include "gui/devices/XDeviceGUIComponent.h"

/**
    The block of a Murvel wall panel on the project canvas: the device block with the panel's
    112 x 112 monochrome logo drawn in its body, the logo image file as a property (the file is
    checked and turned into the panel's 1568-byte bitmap) and the "Map Physical Device ..."
    submenu over the panels of the design's series models.

    Message thread only.

    @see XDeviceGUIComponent
*/
class XMurvelDeviceGUIComponent : public XDeviceGUIComponent
{
public:
    explicit XMurvelDeviceGUIComponent (XComponent* model) : XDeviceGUIComponent (model) {}

    /** The model's properties, then the logo file (property 208). */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** The model first; the logo file when the model does not take the change. */
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** The mapping submenu (edit mode, a model that maps), then the base's. Always true. */
    bool XpreparePopup (juce::PopupMenu* menu) override;

    /** The mapping entries; anything else goes to the base. */
    void XperformPopupAction (int id) override;

    /** The device block, then the logo. */
    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** Checks a logo image file and turns it into the bitmap: empty with the message to show
        when the file is missing, a folder, above 2 MiB, not an image this version can read, or
        larger than 112 pixels either way (told from the file's header before decoding). */
    static juce::MemoryBlock XconvertLogoFile (const juce::String& path, juce::String& message);

    /** The bitmap of a decoded image: centred, dark pixels (every component below 128) set. */
    static juce::MemoryBlock XconvertLogoImage (const juce::Image& image);

    /** The width and height a PNG, GIF or JPEG header declares; false for other data. */
    static bool XreadImageHeaderSize (const juce::MemoryBlock& data, int& width, int& height);

    static constexpr int C_logoSize = 112;
    static constexpr int C_logoBytes = C_logoSize * C_logoSize / 8;
    static constexpr juce::int64 C_maxLogoFileSize = 2097152;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMurvelDeviceGUIComponent)
};
