#include "gui/devices/XMurvelDeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/core/XPropertyDataList.h"
#include "model/devices/XMurvelDevice.h"

//==============================================================================
// Logo file

bool XMurvelDeviceGUIComponent::XreadImageHeaderSize (const juce::MemoryBlock& data, int& width, int& height)
{
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const auto size = data.getSize();
    auto be16 = [bytes] (size_t at) { return (int) ((bytes[at] << 8) | bytes[at + 1]); };

    // PNG: the signature, then the IHDR chunk with big-endian width and height.
    static const juce::uint8 pngSignature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };

    if (size >= 24 && std::memcmp (bytes, pngSignature, sizeof (pngSignature)) == 0)
    {
        width = (int) juce::jmin<juce::uint32> (0x7fffffff, juce::ByteOrder::bigEndianInt (bytes + 16));
        height = (int) juce::jmin<juce::uint32> (0x7fffffff, juce::ByteOrder::bigEndianInt (bytes + 20));
        return true;
    }

    // GIF: the logical screen size, little-endian.
    if (size >= 10 && std::memcmp (bytes, "GIF8", 4) == 0)
    {
        width = bytes[6] | (bytes[7] << 8);
        height = bytes[8] | (bytes[9] << 8);
        return true;
    }

    // JPEG: the first start-of-frame segment.
    if (size >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8)
    {
        size_t at = 2;

        while (at + 9 < size)
        {
            if (bytes[at] != 0xff)
                return false;

            const auto marker = bytes[at + 1];

            if (marker == 0xff)
            {
                ++at;
                continue;
            }

            const auto length = (size_t) be16 (at + 2);

            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            {
                height = be16 (at + 5);
                width = be16 (at + 7);
                return true;
            }

            if (length < 2)
                return false;

            at += 2 + length;
        }
    }

    return false;
}

juce::MemoryBlock XMurvelDeviceGUIComponent::XconvertLogoImage (const juce::Image& image)
{
    juce::MemoryBlock bitmap ((size_t) C_logoBytes, true);
    auto* bits = static_cast<juce::uint8*> (bitmap.getData());
    const auto w = image.isValid() ? juce::jmin (image.getWidth(), (int) C_logoSize) : 0;
    const auto h = image.isValid() ? juce::jmin (image.getHeight(), (int) C_logoSize) : 0;
    const auto left = (C_logoSize - w) / 2;
    const auto top = (C_logoSize - h) / 2;

    if (w == 0 || h == 0)
        return bitmap;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            const auto brightest = juce::jmax (colour.getRed(), colour.getGreen(), colour.getBlue());

            // Alpha does not count: a pixel is dark when its brightest component is below half.
            if (brightest / 255.0 < 0.5)
            {
                const auto column = left + x, row = top + y;
                bits[row * (C_logoSize / 8) + column / 8] |= (juce::uint8) (0x80 >> (column % 8));
            }
        }

    return bitmap;
}

juce::MemoryBlock XMurvelDeviceGUIComponent::XconvertLogoFile (const juce::String& path, juce::String& message)
{
    message.clear();
    const juce::File file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();

    if (path.isEmpty() || file.getFullPathName().isEmpty() || ! file.existsAsFile())
    {
        message = XLiteral::XgetText (80) + path;
        return {};
    }

    const auto size = file.getSize();

    if (size > C_maxLogoFileSize)
    {
        message = XLiteral::XgetText (81) + juce::String (size);
        return {};
    }

    juce::MemoryBlock data;

    if (! file.loadFileAsData (data) || (juce::int64) data.getSize() > C_maxLogoFileSize)
    {
        message = XLiteral::XgetText (80) + path;
        return {};
    }

    const auto tooLarge = XLiteral::XgetText (476) + juce::String (C_logoSize) + " X " + juce::String (C_logoSize);
    int width = 0, height = 0;

    // The header's size is checked before decoding, so a small file declaring a huge picture
    // never makes the decoder allocate it.
    if (! XreadImageHeaderSize (data, width, height))
    {
        message = "Image File cannot be read as a picture: " + path;
        return {};
    }

    if (width > C_logoSize || height > C_logoSize)
    {
        message = tooLarge;
        return {};
    }

    const auto image = juce::ImageFileFormat::loadFrom (data.getData(), data.getSize());

    if (! image.isValid())
    {
        message = "Image File cannot be read as a picture: " + path;
        return {};
    }

    if (image.getWidth() > C_logoSize || image.getHeight() > C_logoSize)
    {
        message = tooLarge;
        return {};
    }

    return XconvertLogoImage (image);
}

//==============================================================================
// Properties

bool XMurvelDeviceGUIComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    if (model == nullptr)
        return true;

    if (! model->XloadPropertyAttributes (list, flag1, flag2))
        return false;

    if (auto* murvel = dynamic_cast<XMurvelDevice*> (model))
        list.XaddPropertyData (QueltaPropertyIDLogo, flag1 && flag2, juce::var (murvel->logoName));

    return true;
}

bool XMurvelDeviceGUIComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (model == nullptr)
        return false;

    if (model->XupdatePropertyAttributes (id, value))
        return true;

    auto* murvel = dynamic_cast<XMurvelDevice*> (model);

    if (murvel == nullptr || id != QueltaPropertyIDLogo)
        return false;

    const auto text = value.toString();

    if (text.isEmpty() && text != murvel->logoName)
    {
        murvel->logoData.reset();
        murvel->logoName.clear();
        murvel->XpropagateParentModifiedState (true);
        repaint();
        return true;
    }

    juce::String message;
    auto bitmap = XconvertLogoFile (text, message);

    if (message.isNotEmpty())
    {
        XLogger::Xlog (XLogLevelWarning, "XMurvelDeviceGUIComponent->XupdatePropertyAttributes : " + message);
        XMessageBox::XshowWarningMessage (message);
        return false;
    }

    murvel->logoData = std::move (bitmap);
    murvel->logoName = text;
    murvel->XpropagateParentModifiedState (true);
    repaint();
    return true;
}

//==============================================================================
// Drawing

void XMurvelDeviceGUIComponent::paint (juce::Graphics& g)
{
    XDeviceGUIComponent::paint (g);
    auto* murvel = dynamic_cast<XMurvelDevice*> (model);

    if (murvel == nullptr || murvel->logoData.isEmpty())
        return;

    const auto W = getWidth(), H = getHeight();
    const auto left = W >= 143 ? (W - C_logoSize) / 2 : 15;
    g.setColour (baseColour);
    g.fillRect (left, 18, W >= 143 ? (int) C_logoSize : W - 30, H >= 149 ? (int) C_logoSize : H - 36);
    g.setColour (juce::Colours::black);

    const auto* bits = static_cast<const juce::uint8*> (murvel->logoData.getData());
    const auto rows = juce::jmin ((int) C_logoSize, (int) (murvel->logoData.getSize() / (C_logoSize / 8)));

    for (int r = 0; r < rows && 18 + r < H - 18; ++r)
        for (int c = 0; c < C_logoSize && left + c < W - left; ++c)
            if ((bits[r * (C_logoSize / 8) + c / 8] & (0x80 >> (c % 8))) != 0)
                g.fillRect (left + c, 18 + r, 1, 1);
}

//==============================================================================
// Popup menu

bool XMurvelDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    auto* device = XgetDeviceModel();

    if (menu != nullptr && operatingMode != QueltaGUIOperatingModeControl && device != nullptr && device->XisSupportConfigMapping())
    {
        juce::PopupMenu mapMenu;

        if (! XcollectMappingCandidates (XgetMappingModelNames (*device)))
        {
            mapMenu.addItem (C_noDeviceItemID, XLabelText::XgetText (255), false, false);
        }
        else
        {
            for (int k = 0; k < mappingCandidates.size(); ++k)
            {
                const auto summary = XdescribePhysicalDevice (mappingCandidates.getUnchecked (k));

                if (summary.registered)
                    mapMenu.addItem (C_firstCandidateItemID + k,
                                     summary.name + " (" + summary.modelName + ") <" + summary.mac + ">" + (summary.online ? "" : " [OFF]"),
                                     true, mappingCandidates.getUnchecked (k) == device->mappedDeviceID);
            }
        }

        menu->addSubMenu (XLabelText::XgetText (246), mapMenu);
        menu->addSeparator();
    }

    return XDeviceGUIComponent::XpreparePopup (menu);
}

void XMurvelDeviceGUIComponent::XperformPopupAction (int id)
{
    if (id == C_noDeviceItemID)
    {
        XLogger::Xlog (XLogLevelDebug, "XMurvelDeviceGUIComponent->XperformPopupAction ID pressed : 1000");
        return;
    }

    if (id < C_firstCandidateItemID)
    {
        XDeviceGUIComponent::XperformPopupAction (id);
        return;
    }

    auto* device = XgetDeviceModel();

    if (device == nullptr)
        return;

    const auto k = id - C_firstCandidateItemID;

    if (k >= mappingCandidates.size())
    {
        XLogger::Xlog (XLogLevelDebug, "XMurvelDeviceGUIComponent->XperformPopupAction Unable to map device : " + juce::String (id));
        return;
    }

    if (mappingCandidates.getUnchecked (k) == device->mappedDeviceID)
        device->XunMapPhysicalDevice();
    else
        device->XmapPhysicalDevice (mappingCandidates.getUnchecked (k));

    repaint();
}
