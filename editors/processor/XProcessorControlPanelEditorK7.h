#pragma once

#include "editors/processor/XProcessorControlPanelK7.h"
#include "gui/panels/XProcessorControlPanelEditor.h"

class XBaseContainer;

/**
    The K7 processor's panel: a row of page buttons ("Input Select", "Input Filter",
    "Input Compressor", "Output Filter", "Speaker") over one shown page. XsetDevice builds every
    page once, online at the device: the input select page (with USB rows for the amplifier model
    702210), the input compressor page, the empty pages 1 to 4, the speaker page (14: speaker
    presets saved and imported), one input filter page per input and one output user filter page
    per output of the map. It opens on the input select page.

    While a page is shown its value-subscription list is subscribed; a switch unsubscribes the old
    page first, and closing unsubscribes the shown page. Message thread only.
*/
class XProcessorControlPanelEditorK7 : public XProcessorControlPanelEditor,
                                       public XProcessorPanelActionListener,
                                       private juce::Button::Listener
{
public:
    /** The container is not used (the pages come from the device's parameter map). */
    explicit XProcessorControlPanelEditorK7 (XBaseContainer* container);
    ~XProcessorControlPanelEditorK7() override;

    bool XsetDevice (juce::uint64 deviceID, unsigned int modelDefinitionID) override;
    void XsetContentZoomScale (float zoom) override;
    void XclosePanel() override;

    /** The same with a given map and the device's model (tests pass small maps). */
    bool XbuildPages (const XControlDSPData* map, juce::uint64 deviceID, unsigned int deviceDefinitionID);

    void XpanelActionRequest (XProcessorPanelAction action, QueltaProcessorDSPIO side, unsigned char channel) override;

    void resized() override;

    //==============================================================================
    XProcessorControlPanelK7* XgetShownPage() const noexcept         { return shownPage; }
    XProcessorControlPanelK7* XgetInputSelectPage() const noexcept   { return inputSelectPage; }
    XProcessorControlPanelK7* XgetInputCompressorPage() const noexcept { return inputCompressorPage; }
    const juce::Array<XProcessorControlPanelK7*>& XgetInputFilterPages() const noexcept { return inputFilterPages; }
    const juce::Array<XProcessorControlPanelK7*>& XgetOutputFilterPages() const noexcept { return outputFilterPages; }
    const juce::OwnedArray<XProcessorControlPanelK7>& XgetPages() const noexcept { return pages; }
    juce::uint8 XgetCurrentInputChannel() const noexcept             { return currentInput; }
    juce::uint8 XgetCurrentOutputChannel() const noexcept            { return currentOutput; }
    juce::TextButton& XgetPageButton (int index) noexcept            { return *pageButtons[(size_t) juce::jlimit (0, 4, index)]; }
    XProcessorControlPanelK7* XgetSpeakerPage() const noexcept       { return speakerPage; }

    /** The model whose input select page shows USB inputs. */
    static constexpr unsigned int C_usbInputModel = 702210;

private:
    void buttonClicked (juce::Button* button) override;
    void xshowPage (XProcessorControlPanelK7* page);
    XProcessorControlPanelK7* xaddPage (const XControlDSPData* map, QueltaProcessorK7PanelType type, juce::uint64 deviceID, juce::uint8 channel);

    juce::OwnedArray<XProcessorControlPanelK7> pages;
    XProcessorControlPanelK7* inputSelectPage = nullptr;
    XProcessorControlPanelK7* inputCompressorPage = nullptr;
    XProcessorControlPanelK7* speakerPage = nullptr;
    juce::Array<XProcessorControlPanelK7*> inputFilterPages, outputFilterPages;
    XProcessorControlPanelK7* shownPage = nullptr;
    juce::uint8 currentInput = 0, currentOutput = 0;
    float zoom = 1.0f;
    std::array<std::unique_ptr<juce::TextButton>, 5> pageButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProcessorControlPanelEditorK7)
};
