#include "model/processor/XProcessorLinkManager.h"
#include "foundation/XLogger.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <cstdlib>

const char* const XProcessorLinkManager::C_fileName = "DeviceLinks.xml";
std::unique_ptr<XProcessorLinkManager> XProcessorLinkManager::C_Singleton;

XProcessorLinkManager& XProcessorLinkManager::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<XProcessorLinkManager>();

    return *C_Singleton;
}

void XProcessorLinkManager::XdeleteInstance()
{
    C_Singleton.reset();
}

int XProcessorLinkManager::XloadLinkXML (const juce::File& file)
{
    if (! file.existsAsFile())
        return 0;

    XUserDefinitionFile::Problem problem {};
    juce::String parserError;
    auto root = XUserDefinitionFile::XparseFile (file, problem, parserError);

    if (root == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProcessorLinkManager::XloadLinkXML: " + file.getFileName() + " not read: "
                                           + XUserDefinitionFile::XdescribeProblem (problem, parserError));
        return 0;
    }

    int added = 0, position = 0;
    bool sawLinks = false;

    for (auto* links : root->getChildIterator())
    {
        if (! links->getTagName().equalsIgnoreCase ("DEVICE_LINKS"))
            continue;

        sawLinks = true;

        for (auto* device : links->getChildIterator())
        {
            if (! device->getTagName().equalsIgnoreCase ("DEVICE"))
                continue;

            ++position;
            XLinkEntry entry;
            entry.deviceID = (juce::uint64) std::strtoull (device->getStringAttribute ("ID", "0").trim().toRawUTF8(), nullptr, 10);
            entry.io = XUtility::XparseInt (device->getStringAttribute ("IO", "0"));
            entry.linkChannel = device->hasAttribute ("LINK_CH") ? XUtility::XparseInt (device->getStringAttribute ("LINK_CH")) : -1;
            const auto channel = XUtility::XparseInt (device->getStringAttribute ("CH", "0"));

            // One bad entry costs only itself: the links after it are still the user's.
            if (entry.linkChannel < 0 || channel < 0 || channel > 255)
            {
                XLogger::Xlog (XLogLevelWarning, "XProcessorLinkManager::XloadLinkXML: entry " + juce::String (position)
                                                     + " skipped (LINK_CH " + device->getStringAttribute ("LINK_CH", "missing")
                                                     + ", CH " + device->getStringAttribute ("CH", "0") + ")");
                continue;
            }

            entry.channel = (juce::uint8) channel;
            entries.push_back (entry);
            ++added;
        }
    }

    if (! sawLinks)
        XLogger::Xlog (XLogLevelWarning, "XProcessorLinkManager::XloadLinkXML: " + file.getFileName()
                                             + " holds no DEVICE_LINKS inside its " + root->getTagName() + "; no channel links read");

    return added;
}

bool XProcessorLinkManager::XsaveLinkXML (const juce::File& file) const
{
    auto temporary = file.getSiblingFile ("temp_" + file.getFileName());
    bool ok = false;

    {
        temporary.deleteFile();
        juce::FileOutputStream out (temporary);

        if (out.openedOk())
        {
            ok = XXMLUtility::XwriteXMLHeader (&out, QueltaXMLTypeDeviceLinks)
                 && XXMLUtility::XappendText (&out, "\n<DEVICE_LINKS>\n");

            for (auto& entry : entries)
            {
                if (! ok)
                    break;

                ok = XXMLUtility::XappendText (&out, "<DEVICE")
                     && XXMLUtility::XwriteAttribute (&out, "ID", juce::String (entry.deviceID))
                     && XXMLUtility::XwriteAttribute (&out, "IO", juce::String (entry.io))
                     && XXMLUtility::XwriteAttribute (&out, "LINK_CH", juce::String (entry.linkChannel))
                     && XXMLUtility::XwriteAttribute (&out, "CH", juce::String ((int) entry.channel))
                     && XXMLUtility::XappendText (&out, "/>\n");
            }

            ok = ok && XXMLUtility::XappendText (&out, "</DEVICE_LINKS>\n") && XXMLUtility::XwriteXMLFooter (&out);
            out.flush();
            ok = ok && out.getStatus().wasOk();
        }
    }

    if (ok)
        ok = XXMLUtility::XmoveTempFileOverTarget (temporary, file);

    if (! ok)
    {
        temporary.deleteFile();
        XLogger::Xlog (XLogLevelError, "XProcessorLinkManager::XsaveLinkXML: " + file.getFullPathName() + " not written");
    }

    return ok;
}
