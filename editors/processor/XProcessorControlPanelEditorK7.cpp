#include "editors/processor/XProcessorControlPanelEditorK7.h"

#include "foundation/XLogger.h"

namespace
{
    constexpr int C_rowHeight = 30;
    const char* const C_pageNames[] = { "Input Select", "Input Filter", "Input Compressor", "Output Filter", "Speaker" };
}

XProcessorControlPanelEditorK7::XProcessorControlPanelEditorK7 (XBaseContainer*)
{
    for (size_t i = 0; i < pageButtons.size(); ++i)
    {
        pageButtons[i] = std::make_unique<juce::TextButton> (C_pageNames[i]);
        pageButtons[i]->setColour (juce::TextButton::buttonColourId, juce::Colours::slategrey);
        pageButtons[i]->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        pageButtons[i]->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        pageButtons[i]->addListener (this);
        addAndMakeVisible (*pageButtons[i]);
    }

    setSize (854, 879);
}

XProcessorControlPanelEditorK7::~XProcessorControlPanelEditorK7()
{
    XclosePanel();

    for (auto* page : pages)
        page->XremoveActionListener (this);

    pages.clear (true);
}

bool XProcessorControlPanelEditorK7::XsetDevice (juce::uint64 deviceID, unsigned int modelDefinitionID)
{
    auto* map = XControlDSPDataManager::XgetInstance();

    if (map == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProcessorControlPanelEditorK7->XsetDevice: the K7 parameter map is not available");
        return false;
    }

    return XbuildPages (map, deviceID, modelDefinitionID);
}

bool XProcessorControlPanelEditorK7::XbuildPages (const XControlDSPData* map, juce::uint64 deviceID, unsigned int definitionID)
{
    if (map == nullptr || ! pages.isEmpty())
        return false;

    inputSelectPage = xaddPage (map, definitionID == C_usbInputModel ? QueltaProcessorK7PanelTypeInputSelectUSB
                                                                    : QueltaProcessorK7PanelTypeInputSelect, deviceID, 0);

    for (int type : { 1, 2, 3, 4 })
        xaddPage (map, (QueltaProcessorK7PanelType) type, deviceID, 0);

    inputCompressorPage = xaddPage (map, QueltaProcessorK7PanelTypeInputCompressor, deviceID, 0);
    speakerPage = xaddPage (map, QueltaProcessorK7PanelTypeSpeaker, deviceID, 0);

    for (int i = 0; i < map->inNum; ++i)
        inputFilterPages.add (xaddPage (map, QueltaProcessorK7PanelTypeInputFilter, deviceID, (juce::uint8) i));

    for (int i = 0; i < map->outNum; ++i)
        outputFilterPages.add (xaddPage (map, QueltaProcessorK7PanelTypeOutputUserFilter, deviceID, (juce::uint8) i));

    pageButtons[1]->setEnabled (! inputFilterPages.isEmpty());
    pageButtons[3]->setEnabled (! outputFilterPages.isEmpty());
    xshowPage (inputSelectPage);
    resized();
    return true;
}

XProcessorControlPanelK7* XProcessorControlPanelEditorK7::xaddPage (const XControlDSPData* map, QueltaProcessorK7PanelType type,
                                                                    juce::uint64 deviceID, juce::uint8 channel)
{
    auto* page = pages.add (new XProcessorControlPanelK7 (map, type, deviceID, channel));
    page->XaddActionListener (this);
    page->setTransform (juce::AffineTransform::scale (zoom));
    addChildComponent (page);
    return page;
}

void XProcessorControlPanelEditorK7::xshowPage (XProcessorControlPanelK7* page)
{
    if (page == nullptr)
        return;

    if (shownPage != nullptr)
    {
        shownPage->XsubscribeValues (false);
        shownPage->setVisible (false);
    }

    shownPage = page;
    shownPage->XsubscribeValues (true);
    shownPage->setVisible (true);
    XLogger::Xlog (XLogLevelInfo, "XProcessorControlPanelEditorK7->xshowPage: page type " + juce::String ((int) page->XgetPanelType())
                                      + " channel " + juce::String ((int) page->XgetChannel()) + " shown, "
                                      + juce::String (page->XgetSubscriptionList().size()) + " values subscribed");

    const XProcessorControlPanelK7* const shown[] = {
        inputSelectPage,
        inputFilterPages.contains (page) ? page : nullptr,
        inputCompressorPage,
        outputFilterPages.contains (page) ? page : nullptr,
        speakerPage
    };

    for (size_t i = 0; i < pageButtons.size(); ++i)
        pageButtons[i]->setColour (juce::TextButton::buttonColourId,
                                   shown[i] == page ? juce::Colours::cornflowerblue : juce::Colours::slategrey);
}

void XProcessorControlPanelEditorK7::XpanelActionRequest (XProcessorPanelAction action, QueltaProcessorDSPIO side, unsigned char channel)
{
    if (side == QueltaProcessorDSPIOInput)
        currentInput = channel;
    else
        currentOutput = channel;

    if (action == XProcessorPanelActionShowFilterPage)
    {
        const auto& list = side == QueltaProcessorDSPIOInput ? inputFilterPages : outputFilterPages;

        if (channel < list.size())
            xshowPage (list[channel]);
    }
    else if (action == XProcessorPanelActionShowInputCompressor)
    {
        xshowPage (inputCompressorPage);
    }
}

void XProcessorControlPanelEditorK7::buttonClicked (juce::Button* button)
{
    if (button == pageButtons[0].get())
        xshowPage (inputSelectPage);
    else if (button == pageButtons[1].get())
        XpanelActionRequest (XProcessorPanelActionShowFilterPage, QueltaProcessorDSPIOInput, currentInput);
    else if (button == pageButtons[2].get())
        XpanelActionRequest (XProcessorPanelActionShowInputCompressor, QueltaProcessorDSPIOInput, currentInput);
    else if (button == pageButtons[3].get())
        XpanelActionRequest (XProcessorPanelActionShowFilterPage, QueltaProcessorDSPIOOutput, currentOutput);
    else if (button == pageButtons[4].get())
        xshowPage (speakerPage);
}

void XProcessorControlPanelEditorK7::XsetContentZoomScale (float newZoom)
{
    zoom = juce::jlimit (0.1f, 4.0f, newZoom);

    for (auto* page : pages)
        page->setTransform (juce::AffineTransform::scale (zoom));

    resized();
}

void XProcessorControlPanelEditorK7::XclosePanel()
{
    if (shownPage != nullptr)
        shownPage->XsubscribeValues (false);
}

void XProcessorControlPanelEditorK7::resized()
{
    const int w = getWidth();

    for (size_t i = 0; i < pageButtons.size(); ++i)
        pageButtons[i]->setBounds ((int) i * (w / (int) pageButtons.size()), 0, w / (int) pageButtons.size() - 2, C_rowHeight - 2);

    // The page fills the rest; under a zoom its unscaled size is the area divided by the zoom.
    const int h = juce::jmax (0, getHeight() - C_rowHeight);

    for (auto* page : pages)
        page->setBounds (0, (int) ((float) C_rowHeight / zoom), (int) ((float) w / zoom), (int) ((float) h / zoom));
}
