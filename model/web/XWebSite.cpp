// The web site of a site device: the home page, the password list, the parameter file, one
// page and object list per web panel (XControlPanelWebContainer::XgenerateContainerWebFiles)
// and the project file. Part of XVirentolSMDevice and XControlPanelWebContainer.

#include "model/web/XWebFragment.h"
#include "model/core/components/XWebText.h"
#include "model/devices/XDSPBaseDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPassword.h"
#include "foundation/XLogger.h"
#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <new>

namespace
{
    constexpr int C_bufferSize = 32768;
    const char* const C_declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";

    /** Frees the parameter map on every way out of a site compile. */
    struct XParameterMapGuard
    {
        XWebParameterMap& map;
        ~XParameterMapGuard() { XVirentolSMDevice::xcleanupControlHash (map); }
    };

    /** Replaces whatever file is at the path by an empty one, private to the user, and opens
        a stream on it; null when the path is a folder or the file cannot be made or opened. */
    std::unique_ptr<juce::FileOutputStream> xcreateWebFile (const juce::File& file)
    {
        if (file.existsAsFile())
            file.deleteFile();

        if (file.isDirectory() || ! file.create().wasOk() || ! file.existsAsFile())
            return nullptr;

        XUtility::XrestrictToOwner (file);
        auto stream = std::make_unique<juce::FileOutputStream> (file, C_bufferSize);

        if (stream->failedToOpen())
            return nullptr;

        return stream;
    }

    juce::String xbrand()
    {
        return XWebText::XescapeForHTML (XOem::XisValidBrand ((int) XOem::C_CurrentOEM) ? XOem::C_oemName[(int) XOem::C_CurrentOEM]
                                                                                       : juce::String());
    }

    juce::String xapplicationName()
    {
        XSystemSetting::XensureInitialized();
        return XWebText::XescapeForHTML (XSystemSetting::C_Singleton.applicationName);
    }

    juce::String xmessageLines (const char* first)
    {
        return juce::String ("<div class=\"XMessage\">\n<p>") + first + "</p></div>\n"
               + "<div class=\"XMessage\">\n<p>Please use \"" + xapplicationName() + "\" to setup web control page</p></div>\n";
    }

    const char* const C_head = "<!DOCTYPE html>\n<html lang=\"en\">\n";
    const char* const C_meta = "<head>\n<meta charset=\"utf-8\" name=\"viewport\" content=\"width=device-width; initial-scale=1.0; maximum-scale=1.0;\">\n";
}

//==============================================================================
// One page

bool XControlPanelWebContainer::XgenerateContainerWebFiles (XWebParameterMap& parameterMap, int& pageIndex, const juce::File& siteFolder)
{
    const auto fileName = XVirentolSMDevice::XgetWebPageFileName (name);

    if (fileName.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XControlPanelWebContainer::XgenerateContainerWebFiles: Web page name is null or empty string. Web Panel NOT saved!");
        return false;
    }

    try
    {
        int objectIndex = 0;
        const juce::String number (pageIndex);
        auto html = xcreateWebFile (siteFolder.getChildFile (fileName));
        auto script = html != nullptr ? xcreateWebFile (siteFolder.getChildFile ("javascript").getChildFile ("XObjectList_" + number + ".js"))
                                      : nullptr;

        if (html == nullptr || script == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XControlPanelWebContainer::XgenerateContainerWebFiles: Cannot create web files. Web Panel NOT saved!");
            return false;
        }

        const auto pageName = XWebText::XescapeForHTML (name);
        juce::String head (C_head);
        head << C_meta << "<title>" << xbrand() << " Web Control - " << pageName << "</title>\n";

        for (auto* sheet : { "XHome.css", "XSlider.css", "XLabel.css", "XButton.css", "XMeter.css", "XImage.css", "XOption.css",
                             "XTextDial.css", "XPresetButton.css", "XRectangle.css", "XLed.css" })
            head << "<link rel=\"stylesheet\" href=\"styles/" << sheet << "\" type=\"text/css\" />\n";

        head << "<script src=\"javascript/XBaseCore.js\"> </script>\n"
             << "<script src=\"javascript/XObjectList_" << number << ".js\"> </script>\n";

        for (auto* file : { "XSlider.js", "XLabel.js", "XButton.js", "XMeter.js", "XImage.js", "XOption.js", "XTextDial.js",
                            "XPresetButton.js", "XRectangle.js", "XLed.js" })
            head << "<script src=\"javascript/" << file << "\"> </script>\n";

        head << "</head>\n<body bgcolor=\"black\" onload=\"XscreenInit()\">\n"
             << "<div class=\"XPageHeader\">\nPage - " << pageName << "\n</div>\n"
             << "<input class=\"XHomeButton\" type=\"button\" value=\"Home\" onClick=\"window.location='index.html'\">\n"
             << "<div>\n";
        XWebText::Xwrite (html.get(), head);

        XWebText::Xwrite (script.get(), "var G_pageIndex = " + number + ";\n");
        XWebText::Xwrite (script.get(), "var G_objectList = new Array(" + juce::String (children.size()) + ");\n");
        XWebText::Xwrite (script.get(), "function XscreenInit()\n{\n");

        XreArrangeChildDisplayOrder();

        for (int order = 0;; ++order)
        {
            XBaseObject* found = nullptr;

            for (auto* child : children)
                if (child != nullptr && child->displayOrder == order)
                {
                    found = child;
                    break;
                }

            if (found == nullptr)
                break;

            auto* sizable = dynamic_cast<XSizableComponent*> (found);

            if (sizable == nullptr)
                continue;

            // An object without an entry of its own (a web browser item, a mini panel control)
            // writes only the common fields; outside an entry they would break the script, so
            // its text is kept only when it opened an entry.
            juce::MemoryOutputStream objectHtml, objectScript;
            const int entriesBefore = objectIndex;
            const bool written = sizable->XgenerateWebFiles (&objectHtml, &objectScript, parameterMap, pageIndex, objectIndex);
            html->write (objectHtml.getData(), objectHtml.getDataSize());

            if (objectIndex != entriesBefore)
                script->write (objectScript.getData(), objectScript.getDataSize());

            if (! written)
                return false;
        }

        XWebText::Xwrite (script.get(), "XobjectListInit();\n}\n");

        if (objectIndex <= 0)
            XWebText::Xwrite (html.get(), xmessageLines ("No control object defined!"));

        XWebText::Xwrite (html.get(), "</div>\n</body>\n</html>\n");

        html->flush();
        script->flush();

        if (html->getStatus().failed() || script->getStatus().failed())
        {
            XLogger::Xlog (XLogLevelError, "XControlPanelWebContainer::XgenerateContainerWebFiles: Cannot write web files. Web Panel NOT saved!");
            return false;
        }

        ++pageIndex;
        return true;
    }
    catch (const std::exception&)
    {
        XLogger::Xlog (XLogLevelError, "XControlPanelWebContainer::XgenerateContainerWebFiles: Exception detected");
        return false;
    }
}

//==============================================================================
// The site

void XVirentolSMDevice::xcleanupControlHash (XWebParameterMap& parameterMap)
{
    for (XWebParameterMap::Iterator i (parameterMap); i.next();)
        delete i.getValue();

    parameterMap.clear();
}

juce::String XVirentolSMDevice::XgetSitePasswordRecord (const juce::String& pageFile, int pageIndex, const juce::String& password)
{
    const auto salt = XProjectPassword::XgenerateSalt();
    const auto hash = XProjectPassword::XderiveHash (password, salt, C_sitePasswordRounds);

    if (salt.isEmpty() || hash.isEmpty())
        return {};

    return "<PAGE>\n  <PAGE_NAME>" + XXMLUtility::XconvertTextForXML (pageFile) + "</PAGE_NAME>\n  <PAGE_INDEX>" + juce::String (pageIndex)
           + "</PAGE_INDEX>\n  <PASSWORD>pbkdf2-sha256$" + juce::String (C_sitePasswordRounds) + "$" + salt + "$" + hash
           + "</PASSWORD>\n</PAGE>\n";
}

bool XVirentolSMDevice::XgenericCompileWebPanels (XProjectContainer* project, XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                                  XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes,
                                                  const juce::OwnedArray<XBaseObject>& objects, QueltaResultStatus& status,
                                                  juce::String& message, const juce::File& folder)
{
    XSystemSetting::XensureInitialized();
    const auto root = folder == juce::File() ? XSystemSetting::XgetApplicationDataFolder() : folder;
    const auto site = root.getChildFile ("web");
    XWebParameterMap parameterMap;
    XParameterMapGuard guard { parameterMap };
    int pageIndex = 0;

    site.getChildFile ("javascript").createDirectory();
    XUtility::XrestrictToOwner (site);
    XUtility::XrestrictToOwner (site.getChildFile ("javascript"));

    auto index = xcreateWebFile (site.getChildFile ("index.html"));
    auto config = index != nullptr ? xcreateWebFile (site.getChildFile ("webserver.conf")) : nullptr;
    auto passwords = config != nullptr ? xcreateWebFile (site.getChildFile ("password.conf")) : nullptr;

    if (passwords == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompileWebPanels: Cannot create web files. Web Panel NOT saved!");
        return false;
    }

    const auto pageFailed = [&status, &message]
    {
        XraiseResultStatus (status, QueltaResultStatusError);
        message << "\nError compiling web control page.";
        return false;
    };

    try
    {
        XWebText::Xwrite (passwords.get(), "<QUELTA>\n");

        juce::String home (C_head);
        home << C_meta << "<title>" << xbrand() << " Web Control Home</title>\n"
             << "<link rel=\"stylesheet\" href=\"styles/XHome.css\" />\n"
             << "</head>\n<body bgcolor=\"black\">\n"
             << "<div class=\"XHeader\">\n<p>" << xbrand() << " Web Control Home</p></div>\n"
             << "<div class=\"XButtonList\" align=\"center\">\n";
        XWebText::Xwrite (index.get(), home);

        juce::StringArray fileNames;

        if (objects.isEmpty())
            XWebText::Xwrite (index.get(), xmessageLines ("No control page defined!"));

        for (auto* object : objects)
        {
            auto* page = dynamic_cast<XControlPanelWebContainer*> (object);

            if (page == nullptr)
                continue;

            const auto fileName = XgetWebPageFileName (page->name);

            // Two pages whose names give one file would overwrite each other's page.
            if (fileName.isNotEmpty() && fileNames.contains (fileName, true))
            {
                XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompileWebPanels: pages " + page->name.quoted()
                                                   + " and another give the same file name " + fileName);
                return pageFailed();
            }

            fileNames.add (fileName);

            if (! page->XcompilePanel (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message)
                || ! page->XgenerateContainerWebFiles (parameterMap, pageIndex, site))
                return pageFailed();

            XWebText::Xwrite (index.get(), "<div><input class=\"XPageButton\" type=\"button\" value=\"" + XWebText::XescapeForHTML (page->name)
                                               + "\" onClick=\"window.location='cgi/XLogin.php?PAGE=" + fileName + "'\"></div>\n");

            if (page->password.isNotEmpty())
            {
                const auto record = XgetSitePasswordRecord (fileName, pageIndex - 1, page->password);

                if (record.isEmpty())
                {
                    XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompileWebPanels: cannot protect page " + page->name.quoted());
                    return pageFailed();
                }

                XWebText::Xwrite (passwords.get(), record);
            }
        }

        XWebText::Xwrite (index.get(), "</div>\n</body>\n</html>\n");
        XWebText::Xwrite (passwords.get(), "</QUELTA>");

        XWebText::Xwrite (config.get(), C_declaration);
        XWebText::Xwrite (config.get(), "<QUELTA>\n<DSP_DATA>\n");

        for (auto* object : objects)
        {
            auto* page = dynamic_cast<XControlPanelWebContainer*> (object);

            if (page == nullptr)
                continue;

            page->XreArrangeChildDisplayOrder();
            const auto& children = page->XgetChildren();

            for (int order = 0;; ++order)
            {
                XBaseObject* found = nullptr;

                for (auto* child : children)
                    if (child != nullptr && child->displayOrder == order)
                    {
                        found = child;
                        break;
                    }

                if (found == nullptr)
                    break;

                if (auto* sizable = dynamic_cast<XSizableComponent*> (found))
                    if (! sizable->XgenerateWebConfigFiles (config.get(), parameterMap))
                    {
                        XraiseResultStatus (status, QueltaResultStatusError);
                        message << "\nError generating config file.";
                        return false;
                    }
            }
        }

        XWebText::Xwrite (config.get(), "</DSP_DATA>\n</QUELTA>");

        for (auto* stream : { index.get(), config.get(), passwords.get() })
            stream->flush();

        if (index->getStatus().failed() || config->getStatus().failed() || passwords->getStatus().failed())
        {
            XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompileWebPanels: Cannot write web files. Web Panel NOT saved!");
            return pageFailed();
        }
    }
    catch (const std::exception&)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericCompileWebPanels: Cannot generate web files. Web Panel NOT saved!");
        return false;
    }

    index.reset();
    config.reset();
    passwords.reset();
    xcleanupControlHash (parameterMap);

    auto projectFile = xcreateWebFile (root.getChildFile ("project.conf"));

    if (projectFile == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XgenerateProjectWebConfigFile: Cannot create web config file!");
        return true;
    }

    juce::String text (C_declaration);
    text << "<QUELTA>\n<PROJECT NAME=\"" << XXMLUtility::XconvertTextForXML (project != nullptr ? project->name : juce::String()) << "\">\n";

    if (project != nullptr)
        for (auto* child : project->XgetChildren())
            if (auto* device = dynamic_cast<XBaseDevice*> (child); device != nullptr && device->XisDSPDevice()
                                                                   && dynamic_cast<XDSPBaseDevice*> (child) != nullptr)
                text << "    <DEVICE ID=\"" << XWebText::XformatDeviceID ((juce::uint64) device->mappedDeviceID) << "\"></DEVICE>\n";

    text << "</PROJECT>\n</QUELTA>\n";
    XWebText::Xwrite (projectFile.get(), text);
    return true;
}
