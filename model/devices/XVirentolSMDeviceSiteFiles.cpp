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

    juce::String xattribute (const char* name, const juce::String& value)
    {
        return juce::String (" ") + name + "=\"" + XXMLUtility::XconvertTextForXML (value) + "\"";
    }

    juce::String xflag (bool value)
    {
        return value ? "TRUE" : "FALSE";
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

void XVirentolSMDevice::xcleanupControlHash (XControlHash& controls)
{
    for (auto& entry : controls)
        if (entry.second != nullptr)
            entry.second->clear();

    controls.clear();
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

//==============================================================================
// Web site
//
// The page generator proper is not part of this version: the pages written here carry the
// page's name, its style and its object list (one entry per control with its ID, type, name
// and place), which is what the device's scripts read; the 40 embedded resources are
// placeholders under resources/web until the real ones arrive.

bool XVirentolSMDevice::XgenericCompileWebPanels (XProjectContainer* project, XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                                  XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes,
                                                  const juce::OwnedArray<XBaseObject>& objects, QueltaResultStatus& status,
                                                  juce::String& message, const juce::File& folder)
{
    const auto fail = [&status, &message] (const juce::String& logText, const juce::String& detail)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompileWebPanels: " + logText);
        XraiseResultStatus (status, QueltaResultStatusError);
        message << "\nError compiling web control page." << detail;
        return false;
    };

    const auto root = xroot (folder);
    const auto webFolder = root.getChildFile ("web");
    const auto scriptFolder = webFolder.getChildFile ("javascript");

    if (! scriptFolder.createDirectory().wasOk() || ! XUtility::XrestrictToOwner (webFolder) || ! XUtility::XrestrictToOwner (scriptFolder))
        return fail ("cannot create " + scriptFolder.getFullPathName(), {});

    juce::Array<XControlPanelWebContainer*> pages;
    juce::StringArray fileNames;

    for (auto* object : objects)
    {
        auto* page = dynamic_cast<XControlPanelWebContainer*> (object);

        if (page == nullptr)
            continue;

        const auto fileName = XgetWebPageFileName (page->name);

        if (fileName.isEmpty() || fileNames.contains (fileName, true))
            return fail ("page " + page->name.quoted() + " gives no file name of its own", " " + page->name);

        pages.add (page);
        fileNames.add (fileName);
    }

    XControlHash controls;
    juce::String index ("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>");
    index << XXMLUtility::XconvertTextForXML (project != nullptr ? project->documentTitle : juce::String())
          << "</title>\n<link rel=\"stylesheet\" href=\"styles/XHome.css\">\n</head>\n<body>\n";

    juce::String server (C_declaration);
    server << "<QUELTA>\n<WEB_SERVER>\n";
    juce::String passwords (C_declaration);
    passwords << "<QUELTA>\n<PASSWORD_LIST>\n";

    for (int n = 0; n < pages.size(); ++n)
    {
        auto* page = pages[n];
        const auto& fileName = fileNames[n];
        const auto objectList = "XObjectList_" + juce::String (n) + ".js";

        if (! page->XcompilePanel (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message))
        {
            xcleanupControlHash (controls);
            return fail ("page " + page->name.quoted() + " did not compile", " " + page->name);
        }

        auto& pageControls = controls[n];
        pageControls = std::make_unique<juce::HashMap<int, int>>();
        juce::String list ("var XObjectList = [\n");

        for (auto* child : page->XgetChildren())
        {
            auto* control = dynamic_cast<XControlBaseComponent*> (child);

            if (control == nullptr)
                continue;

            pageControls->set ((int) control->componentID, pageControls->size());
            juce::DynamicObject::Ptr entry (new juce::DynamicObject());
            entry->setProperty ("id", (int) control->componentID);
            entry->setProperty ("type", (int) control->objectID);
            auto* named = dynamic_cast<XNamedComponent*> (child);
            entry->setProperty ("name", named != nullptr ? named->name : juce::String());
            entry->setProperty ("x", control->x);
            entry->setProperty ("y", control->y);
            entry->setProperty ("width", control->width);
            entry->setProperty ("height", control->height);
            list << juce::JSON::toString (juce::var (entry.get()), true) << ",\n";
        }

        list << "];\n";

        juce::String html ("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>");
        html << XXMLUtility::XconvertTextForXML (page->name) << "</title>\n"
             << "<link rel=\"stylesheet\" href=\"styles/XHome.css\">\n"
             << "<script src=\"javascript/XBaseCore.js\"></script>\n"
             << "<script src=\"javascript/" << objectList << "\"></script>\n"
             << "</head>\n<body>\n<a href=\"index.html\">Home</a>\n</body>\n</html>\n";

        if (! xwriteConfigFile (webFolder.getChildFile (fileName), html) || ! xwriteConfigFile (scriptFolder.getChildFile (objectList), list))
        {
            xcleanupControlHash (controls);
            return fail ("cannot write the files of page " + page->name.quoted(), {});
        }

        index << "<button onclick=\"location.href='" << fileName << "'\">" << XXMLUtility::XconvertTextForXML (page->name) << "</button>\n";
        server << "<PAGE" << xattribute ("NAME", page->name) << xattribute ("FILE", fileName)
               << xattribute ("OBJECT_LIST", "javascript/" + objectList) << xattribute ("AUTO_LOGOUT", xflag (page->autoLogout))
               << xattribute ("TIMEOUT_LOGOUT", xflag (page->timeoutLogout)) << xattribute ("TIMEOUT_TIME", juce::String (page->timeoutTime))
               << xattribute ("TIMEOUT_HOME", xflag (page->timeoutHome)) << "></PAGE>\n";
        passwords << "<PAGE" << xattribute ("FILE", fileName) << xattribute ("PASSWORD", page->password) << "></PAGE>\n";
    }

    xcleanupControlHash (controls);

    if (pages.isEmpty())
        index << "<p>No control page defined!</p>\n";

    index << "</body>\n</html>\n";
    server << "</WEB_SERVER>\n</QUELTA>";
    passwords << "</PASSWORD_LIST>\n</QUELTA>";

    juce::String projectText (C_declaration);
    projectText << "<QUELTA>\n<PROJECT"
                << xattribute ("TITLE", project != nullptr ? project->documentTitle : juce::String())
                << xattribute ("NUMBER", project != nullptr ? project->documentNumber : juce::String())
                << xattribute ("NUM_PAGES", juce::String (pages.size())) << "></PROJECT>\n</QUELTA>";

    if (! xwriteConfigFile (webFolder.getChildFile ("index.html"), index)
        || ! xwriteConfigFile (webFolder.getChildFile ("webserver.conf"), server)
        || ! xwriteConfigFile (webFolder.getChildFile ("password.conf"), passwords)
        || ! xwriteConfigFile (root.getChildFile ("project.conf"), projectText))
        return fail ("cannot write the site files in " + root.getFullPathName(), {});

    return true;
}
