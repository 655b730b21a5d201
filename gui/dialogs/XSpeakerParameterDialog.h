#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "model/processor/XSpeakerPreset.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XControlBaseComponent;

/** The two modes of the speaker parameter dialog. */
enum XSPEAKERARAMETERIOTYPE : int
{
    XSPEAKERARAMETERIOTYPEImport = 0,
    XSPEAKERARAMETERIOTYPESave = 1
};

/**
    Moves output channels' speaker settings and names between a live K7 processor and speaker
    preset files (".spa"), 650 x 400. One instance, rebuilt by every XgetInstance.

    Save mode ("Save Speaker Parameters"): a row per output channel with its name box (live on
    the device: typing renames the channel) and a "Save Channel" tick; Apply asks for a file and
    saves the ticked channels to it.
    Import mode ("Import Speaker Parameters"): Import asks for a file and lists its channels with
    their names and an "Import To" choice each; Apply writes the rows that have a target into
    those channels while the device is muted, on a worker thread (Apply, Import and Exit are
    disabled meanwhile), and tells the result in a message box.

    Message thread only.
*/
class XSpeakerParameterDialog : public XBaseDialog,
                                public juce::Component,
                                public juce::Button::Listener
{
public:
    /** The dialog rebuilt for the device, its processor map and the mode. */
    static XSpeakerParameterDialog* XgetInstance (juce::uint64 deviceID, const XControlDSPData* data, int ioType);
    static XSpeakerParameterDialog* XgetExistingInstance() noexcept     { return C_Singleton.get(); }
    static void XdeleteInstance();

    /** The title of a mode. */
    static juce::String XgetTitle (int ioType);

    /** What sends the mute and unmute of an import (tests and the bench install their own);
        by default the device's control connection, when the device is known. */
    using XMuteSenderFactory = std::function<XSpeakerPresetImportJob::XMuteSender (juce::uint64 deviceID)>;
    static void XsetMuteSenderFactory (XMuteSenderFactory factory);

    juce::Component* XgetDialogComponent() override     { return this; }
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    int XgetIOType() const noexcept                                     { return ioType; }
    const juce::Array<juce::ToggleButton*>& XgetSaveTicks() const noexcept { return saveTicks; }
    const juce::OwnedArray<XControlBaseComponent>& XgetNameControls() const noexcept { return nameControls; }
    const juce::OwnedArray<juce::ComboBox>& XgetImportChoices() const noexcept { return importChoices; }
    const juce::OwnedArray<juce::Component>& XgetImportLabels() const noexcept { return importLabels; }
    const juce::OwnedArray<juce::Component>& XgetWidgets() const noexcept { return widgets; }
    juce::TextButton& XgetApplyButton() noexcept                        { return applyButton; }
    juce::TextButton& XgetExitButton() noexcept                         { return exitButton; }
    juce::TextButton& XgetImportButton() noexcept                       { return importButton; }
    const juce::String& XgetImportFile() const noexcept                 { return importFile; }
    bool XisImporting() const noexcept                                  { return importJob != nullptr && importJob->XisImporting(); }

private:
    XSpeakerParameterDialog();
    friend struct std::default_delete<XSpeakerParameterDialog>;
    ~XSpeakerParameterDialog() override;

    void xclear();
    void xaddSaveComponents();
    void xaddimportComponent();
    void xaddNameBox (int channel, int y);
    juce::Label* xaddLabelComponent (const juce::String& text, juce::Rectangle<int> bounds, juce::Justification justification,
                                     juce::OwnedArray<juce::Component>& list);
    void xsave();
    void ximport();
    void xapplyImport();
    void ximportDone (bool imported);
    void xsetBusy (bool busy);

    int ioType = XSPEAKERARAMETERIOTYPEImport;
    juce::uint64 deviceID = 0;
    const XControlDSPData* data = nullptr;
    juce::OwnedArray<juce::Component> widgets;
    juce::OwnedArray<XControlBaseComponent> nameControls;
    juce::Array<juce::ToggleButton*> saveTicks;
    juce::TextButton applyButton { "Apply" }, exitButton { "Exit" }, importButton { "Import" };
    juce::OwnedArray<juce::Component> importLabels;
    juce::OwnedArray<juce::ComboBox> importChoices;
    juce::String importFile;
    std::unique_ptr<XSpeakerPresetImportJob> importJob;

    static std::unique_ptr<XSpeakerParameterDialog> C_Singleton;
    static XMuteSenderFactory C_muteSenderFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSpeakerParameterDialog)
};
