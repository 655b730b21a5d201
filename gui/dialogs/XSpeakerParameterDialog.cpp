#include "gui/dialogs/XSpeakerParameterDialog.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XFileChooser.h"
#include "gui/base/QueltaGUITypes.h"
#include "gui/base/XGUIComponent.h"
#include "model/controls/text/XControlCTLTextBoxComponent.h"
#include "model/core/QueltaPropertyID.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/devozi/QueltaDevoziCommandID.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/services/XDevoziService.h"

std::unique_ptr<XSpeakerParameterDialog> XSpeakerParameterDialog::C_Singleton;
XSpeakerParameterDialog::XMuteSenderFactory XSpeakerParameterDialog::C_muteSenderFactory;

namespace
{
    constexpr int C_nameBoxType = 116005;

    /** Mutes and unmutes through the device's control connection, with a copy of its identity
        taken now (the worker must not hold the registry's record). None when the device is not
        known. */
    XSpeakerPresetImportJob::XMuteSender xdeviceMuteSender (juce::uint64 deviceID)
    {
        auto* identity = dynamic_cast<XDevoziDeviceID*> (XDevoziDeviceProxyManager::XgetInstance().XgetDevoziDeviceIDObj (deviceID));

        if (identity == nullptr)
        {
            XLogger::Xlog (XLogLevelWarning, "XSpeakerParameterDialog: device " + juce::String::toHexString ((juce::int64) deviceID)
                                                 + " not found; the import is not muted");
            return {};
        }

        auto copy = std::make_shared<XDevoziDeviceID>();
        copy->XcopyFromIDObject (identity, false);

        return [copy] (bool mute)
        {
            return XDevoziService::XsendTCPCommand (copy.get(), QueltaDevoziCommandSet, "/Dev/Mute", mute ? "1" : "0");
        };
    }
}

//==============================================================================
XSpeakerParameterDialog::XSpeakerParameterDialog()
{
    for (auto* button : { &applyButton, &exitButton, &importButton })
    {
        button->addListener (this);
        addChildComponent (*button);
    }

    applyButton.setVisible (true);
    exitButton.setVisible (true);
    setSize (650, 400);
}

XSpeakerParameterDialog::~XSpeakerParameterDialog()
{
    importJob.reset();
    xclear();
}

XSpeakerParameterDialog* XSpeakerParameterDialog::XgetInstance (juce::uint64 device, const XControlDSPData* processorData, int type)
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XSpeakerParameterDialog());

    auto& dialog = *C_Singleton;

    // An import still writing finishes first (its unmute included) before the dialog changes.
    dialog.importJob.reset();
    dialog.ioType = type;
    dialog.deviceID = device;
    dialog.data = processorData;
    dialog.xclear();
    dialog.xsetBusy (false);

    if (type != XSPEAKERARAMETERIOTYPEImport)
        dialog.xaddSaveComponents();
    else
        dialog.xaddimportComponent();

    return &dialog;
}

void XSpeakerParameterDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

void XSpeakerParameterDialog::XsetMuteSenderFactory (XMuteSenderFactory factory)
{
    C_muteSenderFactory = std::move (factory);
}

juce::String XSpeakerParameterDialog::XgetTitle (int type)
{
    return type == XSPEAKERARAMETERIOTYPEImport ? "Import Speaker Parameters" : "Save Speaker Parameters";
}

void XSpeakerParameterDialog::xclear()
{
    // Views go before the models they show.
    widgets.clear (true);
    nameControls.clear (true);
    saveTicks.clear();
    importChoices.clear (true);
    importLabels.clear (true);
    importFile.clear();
}

//==============================================================================
juce::Label* XSpeakerParameterDialog::xaddLabelComponent (const juce::String& text, juce::Rectangle<int> bounds,
                                                          juce::Justification justification, juce::OwnedArray<juce::Component>& list)
{
    auto* label = new juce::Label ({}, text);
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setFont (juce::Font (18.0f));
    label->setJustificationType (justification);
    label->setBounds (bounds);
    addAndMakeVisible (label);
    list.add (label);
    return label;
}

void XSpeakerParameterDialog::xaddSaveComponents()
{
    importButton.setVisible (false);
    applyButton.setBounds (510, 80, 100, 30);
    exitButton.setBounds (510, 130, 100, 30);

    if (data == nullptr)
        return;

    xaddLabelComponent ("Name", { 90, 20, 250, 30 }, juce::Justification::centred, widgets);
    xaddLabelComponent ("Save Channel", { 350, 20, 110, 30 }, juce::Justification::centred, widgets);

    for (int n = 0; n < data->outNum; ++n)
    {
        const int y = 60 + 40 * n;
        xaddLabelComponent ("Ch " + juce::String (n + 1) + ":", { 20, y, 60, 30 }, juce::Justification::centredLeft, widgets);
        xaddNameBox (n, y);

        auto* tick = new juce::ToggleButton();
        tick->setBounds (395, y, 25, 30);
        tick->onClick = [tick, n]
        {
            XLogger::Xlog (XLogLevelInfo, "XSpeakerParameterDialog: channel " + juce::String (n + 1) + " save tick "
                                              + (tick->getToggleState() ? "on" : "off"));
        };
        addAndMakeVisible (tick);
        widgets.add (tick);
        saveTicks.add (tick);
    }
}

void XSpeakerParameterDialog::xaddNameBox (int channel, int y)
{
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) C_nameBoxType, nullptr, nullptr));
    auto* box = dynamic_cast<XControlCTLTextBoxComponent*> (object.get());

    if (box == nullptr)
        return;

    nameControls.add (box);
    object.release();

    const auto* block = data->outputs.XfindBlock (QueltaProcessorDSPTypeSpeakerChannelName, 0);

    if (const auto* item = block != nullptr ? block->XgetItem (0, 0, channel) : nullptr)
    {
        auto bound = *item;
        bound.deviceID = deviceID;
        std::unique_ptr<XDSPParameterID> parameter (bound.XgetParameterID().release());

        if (box->XaddDSPParameter (parameter.get()))
            parameter.release();
    }

    box->XupdateDSPParameterCache();   // logs a box left without a parameter
    box->XconnectOnlineDSPProxyMode ((juce::int64) deviceID, nullptr);
    box->x = 90;
    box->y = y;
    box->width = 250;
    box->height = 30;

    for (const auto& [id, colour] : { std::pair<QueltaPropertyID, const char*> { QueltaPropertyIDObjectColour, "TransparentBlack" },
                                      std::pair<QueltaPropertyID, const char*> { QueltaPropertyIDBorderColour, "Grey" },
                                      std::pair<QueltaPropertyID, const char*> { QueltaPropertyIDTextColour, "White" } })
    {
        juce::var value (colour);
        box->XupdatePropertyAttributes (id, value);
    }

    box->valueType = 4;   // the name's bytes
    box->hexMode = 3;     // shown and typed as plain text

    std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject (box->guiObjectID, nullptr, box));
    auto* view = dynamic_cast<XGUIComponent*> (created.get());
    auto* component = dynamic_cast<juce::Component*> (view);

    if (view == nullptr || component == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSpeakerParameterDialog->xaddNameBox: no view of the name box of channel " + juce::String (channel + 1));
        return;
    }

    created.release();
    view->XinstantiateGUIChildObject();
    view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
    addAndMakeVisible (component);
    widgets.add (component);
}

void XSpeakerParameterDialog::xaddimportComponent()
{
    xaddLabelComponent ("Index", { 20, 20, 50, 30 }, juce::Justification::centred, widgets);
    xaddLabelComponent ("Name", { 80, 20, 250, 30 }, juce::Justification::centred, widgets);
    xaddLabelComponent ("Import To", { 340, 20, 90, 30 }, juce::Justification::centred, widgets);
    importButton.setVisible (true);
    importButton.setBounds (470, 70, 100, 30);
    applyButton.setBounds (470, 120, 100, 30);
    exitButton.setBounds (470, 170, 100, 30);
}

//==============================================================================
void XSpeakerParameterDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromRGB (80, 80, 80));
    g.setColour (juce::Colours::darkgrey);
    g.drawRect (getLocalBounds(), 1);
}

void XSpeakerParameterDialog::buttonClicked (juce::Button* button)
{
    if (button == &exitButton)
        XendDialog (0);
    else if (button == &importButton)
        ximport();
    else if (button == &applyButton)
    {
        if (ioType == XSPEAKERARAMETERIOTYPEImport)
            xapplyImport();
        else
            xsave();
    }
}

void XSpeakerParameterDialog::xsave()
{
    juce::Array<int> channels;

    for (int n = 0; n < saveTicks.size(); ++n)
        if (saveTicks[n]->getToggleState())
            channels.add (n);

    juce::File target;

    if (! XFileChooser::XbrowseForFileToSave ("Please select a preset file to save to.", "*.spa", target) || data == nullptr)
        return;

    auto document = XSpeakerPreset::XbuildDocument (*data, deviceID, channels);

    if (! XSpeakerPreset::XsaveToFile (*document, target, XSystemSetting::XgetApplicationDataFolder()))
    {
        XMessageBox::XshowWarningMessage ("Failed to save speaker parameters to " + target.getFileName() + ".");
        return;
    }

    XLogger::Xlog (XLogLevelInfo, "XSpeakerParameterDialog->xsave: " + juce::String (channels.size()) + " channel(s) saved to "
                                      + target.getFullPathName());
}

void XSpeakerParameterDialog::ximport()
{
    importChoices.clear (true);
    importLabels.clear (true);
    nameControls.clear (true);

    juce::File file;

    if (! XFileChooser::XbrowseForFileToOpen ("Please select a speaker preset file", "*.spa", file))
        return;

    importFile = file.getFullPathName();

    if (data == nullptr)
        return;

    juce::StringArray names;
    juce::String reason;

    if (! XSpeakerPreset::XreadRows (file, names, reason))
    {
        XMessageBox::XshowWarningMessage ("Failed to import speaker parameters.");
        return;
    }

    for (int i = 0; i < names.size(); ++i)
    {
        const int y = 60 + 40 * i;
        xaddLabelComponent (juce::String (i + 1), { 20, y, 50, 30 }, juce::Justification::centred, importLabels);
        xaddLabelComponent (names[i], { 80, y, 250, 30 }, juce::Justification::centredLeft, importLabels);

        auto* choice = new juce::ComboBox();

        for (int n = 0; n < data->outNum; ++n)
            choice->addItem ("Channel " + juce::String (n + 1), n + 1);

        choice->setBounds (340, y, 90, 25);
        choice->onChange = [choice, i]
        {
            XLogger::Xlog (XLogLevelInfo, "XSpeakerParameterDialog: row " + juce::String (i + 1) + " imports to channel "
                                              + juce::String (choice->getSelectedId()));
        };
        addAndMakeVisible (choice);
        importChoices.add (choice);
    }

    XLogger::Xlog (XLogLevelInfo, "XSpeakerParameterDialog->ximport: " + juce::String (names.size()) + " channel(s) listed from "
                                      + file.getFullPathName());
}

void XSpeakerParameterDialog::xapplyImport()
{
    if (importChoices.isEmpty() || XisImporting())
        return;

    juce::Array<int> targets;

    for (auto* choice : importChoices)
        targets.add (choice->getSelectedId() - 1);

    if (data == nullptr)
        return;

    // The file is read and checked on the job's thread; only the proxy look-ups come back here,
    // in short slices.
    auto mute = C_muteSenderFactory ? C_muteSenderFactory (deviceID) : xdeviceMuteSender (deviceID);
    importJob = std::make_unique<XSpeakerPresetImportJob> (*data, deviceID, juce::File (importFile), targets, std::move (mute),
                                                           [this] (bool imported) { ximportDone (imported); });
    xsetBusy (true);

    if (! importJob->XstartImport())
    {
        importJob.reset();
        xsetBusy (false);
        XMessageBox::XshowWarningMessage ("Failed to import speaker parameters.");
    }
}

void XSpeakerParameterDialog::ximportDone (bool imported)
{
    xsetBusy (false);
    XLogger::Xlog (imported ? XLogLevelInfo : XLogLevelError,
                   juce::String ("XSpeakerParameterDialog->ximportDone: ") + (imported ? "imported" : "import failed"));

    if (imported)
        XMessageBox::XshowInfoMessage ("Successfully imported speaker parameters.");
    else
        XMessageBox::XshowWarningMessage ("Failed to import speaker parameters.");
}

void XSpeakerParameterDialog::xsetBusy (bool busy)
{
    applyButton.setEnabled (! busy);
    exitButton.setEnabled (! busy);
    importButton.setEnabled (! busy);
}
