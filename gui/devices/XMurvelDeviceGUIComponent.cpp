#include "gui/devices/XMurvelDeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XOneBitBitmap.h"
#include "model/core/XPropertyDataList.h"
#include "model/devices/XMurvelDevice.h"

//==============================================================================
// Logo file

namespace
{
    constexpr int C_unreadableLogoMessage = 498;   // "Image File cannot be read as a picture: "
}

bool XMurvelDeviceGUIComponent::XreadImageHeaderSize (const juce::MemoryBlock& data, int& width, int& height)
{
    return XOneBitBitmap::XreadImageHeaderSize (data, width, height);
}

juce::MemoryBlock XMurvelDeviceGUIComponent::XconvertLogoImage (const juce::Image& image)
{
    return XOneBitBitmap::XconvertImage (image, C_logoSize, C_logoSize);
}

juce::MemoryBlock XMurvelDeviceGUIComponent::XconvertLogoFile (const juce::String& path, juce::String& message)
{
    return XOneBitBitmap::XconvertFile (path, C_logoSize, C_logoSize, XLiteral::XgetText (C_unreadableLogoMessage) + path, message);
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
