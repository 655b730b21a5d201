#include "gui/system/XGUISystemLink.h"
#include "foundation/XFastCast.h"

#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUICanvasHost.h"
#include "model/system/XSystemLink.h"

XGUISystemLink::XGUISystemLink (XComponent* modelToShow)
    : XGUILink (modelToShow),
      currentColour (XGUIConstant::C_systemLinkColour),
      defaultColour (XGUIConstant::C_systemLinkColour)
{
    xapplyStroke();
}

XGUISystemLink::~XGUISystemLink()
{
    cableLabel.reset();
}

juce::Colour XGUISystemLink::XgetCableColour (const juce::String& name, juce::Colour fallback)
{
    if (name.isEmpty())
        return fallback;

    // A colour no toolkit name gives, to tell an unknown name from "transparentblack".
    const juce::Colour unknown (0x01020304);
    const auto found = juce::Colours::findColourForName (name, unknown);

    if (found == unknown)
    {
        XLogger::Xlog (XLogLevelWarning, "XGUISystemLink: unknown cable colour \"" + name + "\"; the default colour is used");
        return fallback;
    }

    return found;
}

void XGUISystemLink::XobtainDataFromModel()
{
    XGUILink::XobtainDataFromModel();

    if (auto* cable = XfastCast<XSystemLink> (model))
    {
        cableLabelText = cable->XgetDXFLabel();
        currentColour = XgetCableColour (cable->cableColour, defaultColour);
        xapplyStroke();
    }
}

void XGUISystemLink::XupdatePathPosition()
{
    XGUILink::XupdatePathPosition();
    xupdateCableLabel();
}

void XGUISystemLink::xupdateCableLabel()
{
    auto* host = XgetHost();
    auto* canvas = host != nullptr ? host->XgetCanvasComponent() : nullptr;

    if (canvas == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUISystemLink->xupdateCableLabel : Null container to show label");
        return;
    }

    if (cableLabelText.isEmpty())
    {
        cableLabel.reset();
        return;
    }

    if (cableLabel == nullptr)
    {
        cableLabel = std::make_unique<juce::Label>();
        cableLabel->setColour (juce::Label::backgroundColourId, juce::Colours::yellow);
        cableLabel->setJustificationType (juce::Justification::left);
        cableLabel->setBorderSize (juce::BorderSize<int> (0, 4, 0, 0));
        cableLabel->setFont (juce::Font (XLookAndFeel::C_fontSizeSmall));
    }

    auto labelWidth = cableLabel->getWidth();

    if (cableLabel->getText() != cableLabelText)
    {
        cableLabel->setText (cableLabelText, juce::dontSendNotification);
        labelWidth = 5 * (int) cableLabelText.getNumBytesAsUTF8() + 8;
    }

    if (cableLabel->getParentComponent() != canvas)
        canvas->addAndMakeVisible (cableLabel.get());

    auto labelX = cornerCount == 0 || cornerX[0] > startX ? startX + 3 : startX - labelWidth - 3;
    cableLabel->setBounds (juce::jmax (0, labelX), startY, labelWidth, 9);
}

XGUISystemNetworkLink::XGUISystemNetworkLink (XComponent* modelToShow)
    : XGUISystemLink (modelToShow)
{
    currentColour = defaultColour = XGUIConstant::C_networkLinkColour;
    xapplyStroke();
}
