// The files a site device receives: the web site, the scheduler table and the translator table,
// and the lists of embedded web resources. Part of XVirentolSMDevice.

#include "model/devices/XVirentolSMDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleComponent.h"
#include "model/project/XProjectThirdPartyControlComponent.h"

#include <new>

const juce::String XVirentolSMDevice::C_styleFileList[24]
{
    "Dial10X.png", "Dial1X.png", "Dial5X.png", "DialDown.png", "DialUp.png", "HMeterMask.png", "HorizontalThumb.png",
    "Image.png", "RotateThumb.png", "ToggleButtonOff.png", "ToggleButtonOn.png", "VerticalThumb.png", "VMeterMask.png",
    "XButton.css", "XHome.css", "XImage.css", "XLabel.css", "XMeter.css", "XOption.css", "XPresetButton.css",
    "XRectangle.css", "XSlider.css", "XTextDial.css", "XLed.css"
};

const juce::String XVirentolSMDevice::C_javascriptFileList[11]
{
    "XBaseCore.js", "XButton.js", "XImage.js", "XLabel.js", "XMeter.js", "XOption.js", "XPresetButton.js",
    "XRectangle.js", "XSlider.js", "XTextDial.js", "XLed.js"
};

const juce::String XVirentolSMDevice::C_cgiFileList[5]
{
    "XDSPRead.php", "XDSPReadPage.php", "XDSPUpdate.php", "XDSPWrite.php", "XLogin.php"
};

namespace
{
    const char* const C_declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
    constexpr int C_controlIDWidth = 32;

    juce::File xroot (const juce::File& folder)
    {
        return folder == juce::File() ? XSystemSetting::XgetApplicationDataFolder() : folder;
    }

    /** Replaces whatever is at file by a new regular file, private to the user, holding text.
        The text is complete before anything is written, so a failure leaves no partial file. */
    bool xwriteConfigFile (const juce::File& file, const juce::String& text)
    {
        if (file.existsAsFile())
            file.deleteFile();

        if (! file.create().wasOk() || ! file.existsAsFile())
            return false;

        XUtility::XrestrictToOwner (file);
        juce::FileOutputStream stream (file);

        if (stream.failedToOpen())
            return false;

        const bool written = stream.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        stream.flush();

        if (! written || stream.getStatus().failed())
        {
            file.deleteFile();
            return false;
        }

        return true;
    }
}

//==============================================================================
// Names

juce::String XVirentolSMDevice::XgetWebPageFileName (const juce::String& pageName)
{
    juce::String base;

    for (auto c : pageName)
    {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                       || c == '_' || c == '-' || c == '.';
        base += kept ? juce::String::charToString (c) : juce::String ("_");
    }

    // A leading "." would make a hidden file (or "..", a way out of the web root).
    if (base.isEmpty() || base.startsWithChar ('.'))
        return {};

    return base + ".html";
}

//==============================================================================
// Scheduler table

bool XVirentolSMDevice::XgenericCompileScheduler (const juce::OwnedArray<XBaseObject>& objects, QueltaResultStatus&,
                                                  juce::String&, const juce::File& folder)
{
    const auto file = xroot (folder).getChildFile ("scheduler.conf");

    if (file.existsAsFile())
        file.deleteFile();

    try
    {
        juce::String text (C_declaration);
        text << "<QUELTA>\n<SCHEDULE_LIST>\n";

        for (auto* object : objects)
        {
            auto* entry = dynamic_cast<XProjectScheduleComponent*> (object);

            if (entry == nullptr)
                continue;

            // The device knows only the five recurrences; a type from elsewhere is not guessed.
            if (! juce::isPositiveAndBelow (entry->recurrenceType, (int) std::size (XProjectScheduleComponent::C_recurringName)))
            {
                XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompileScheduler: entry " + entry->name.quoted()
                                                   + " has recurrence type " + juce::String (entry->recurrenceType)
                                                   + ", which is none of 0 to 4: not scheduled");
                continue;
            }

            text << entry->XgetScheduleConfigLine();
        }

        text << "</SCHEDULE_LIST>\n</QUELTA>";

        if (! xwriteConfigFile (file, text))
        {
            XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompileScheduler: Cannot create config files. Scheduler NOT saved!");
            return false;
        }
    }
    catch (const std::bad_alloc&)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompileScheduler: Cannot schedule config files. Web Data NOT saved!");
        return false;
    }

    return true;
}

//==============================================================================
// Translator table

bool XVirentolSMDevice::XgenericCompile3rdPartyControl (const juce::OwnedArray<XBaseObject>& objects, XDeviceIDMap& deviceIDs,
                                                        QueltaResultStatus& status, juce::String& message,
                                                        const juce::File& folder)
{
    const auto file = xroot (folder).getChildFile ("translator.conf");

    // The old table goes first: a failed compile must not leave one that looks current.
    if (file.existsAsFile())
        file.deleteFile();

    try
    {
        juce::String text (C_declaration);
        text << "<QUELTA>\n<TRANSLATOR_TABLE>\n";

        for (auto* object : objects)
        {
            auto* element = dynamic_cast<XProjectThirdPartyControlComponent*> (object);
            const int projectDeviceID = element != nullptr ? (int) element->parameter.XgetDeviceProjectPermID() : 0;

            if (element == nullptr || projectDeviceID == 0 || ! deviceIDs.contains (projectDeviceID))
            {
                XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompile3rdPartyControl: "
                                                   + juce::String (element == nullptr ? "an object that is no 3rd-party control"
                                                                                      : "control " + element->name.quoted() + " has no mapped device"));
                XraiseResultStatus (status, QueltaResultStatusError);
                message << "\nError generating config file.";
                return false;
            }

            const auto physicalID = (juce::uint64) deviceIDs[projectDeviceID];
            element->parameter.XsetDevicePhysicalID (physicalID);

            // The padding counts the characters of the name as the user typed it; the
            // escaping only keeps a quote or "<" from breaking the row.
            auto& parameter = element->parameter;
            const int padding = juce::jmax (0, C_controlIDWidth - element->name.length());
            juce::String row ("<DSP CONTROL_ID=\"");
            row << XXMLUtility::XconvertTextForXML (element->name) << juce::String::repeatedString (" ", padding) << "\""
                << " DEV=\"0x" << juce::String::formatted ("%012llX", (unsigned long long) physicalID) << "\""
                << " NAME=\"" << XXMLUtility::XconvertTextForXML (parameter.XgetModuleDefinitionName()) << "\""
                << " MT=\"" << (int) parameter.XgetDSPModType() << "\""
                << " MOD=\"" << (int) parameter.XgetModulePermID() << "\""
                << " CH=\"" << (int) parameter.XgetDSPChannelID() << "\""
                << " AUX=\"" << (int) parameter.XgetDSPAuxID() << "\""
                << " PARAM=\"" << (int) parameter.XgetDSPParamID() << "\""
                << " PRECISION=\"" << element->precision << "\"></DSP>\n";
            text << row;
        }

        text << "</TRANSLATOR_TABLE>\n</QUELTA>";

        if (! xwriteConfigFile (file, text))
        {
            XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompile3rdPartyControl: Cannot create config files. translation XML NOT saved!");
            return false;
        }
    }
    catch (const std::bad_alloc&)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompile3rdPartyControl: out of memory, translation XML NOT saved!");
        return false;
    }

    return true;
}
