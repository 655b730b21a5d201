#include "model/identities/device/XSystemDeviceFile.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "model/identities/device/XDeviceListFile.h"
#include "model/identities/device/XVirentolDeviceID.h"

#include "HVBinaryData.h"

namespace
{
    const char* const C_systemDeviceResourceName = "SystemDevice_xml";
    const char* const C_deviceElementName = "DEVICE";
    const char* const C_modelNameAttr = "MODEL_NAME";

    // Two saves may come at once (start-up and a device renaming the computer's identity);
    // they must not write the same temporary file together.
    juce::CriticalSection C_systemDeviceFileLock;

    /** The embedded default "SystemDevice.xml", parsed; null if the resource is missing. */
    std::unique_ptr<juce::XmlElement> xparseDefaultSystemDevice()
    {
        int size = 0;
        const char* data = HVBinaryData::getNamedResource (C_systemDeviceResourceName, size);

        if (data == nullptr || size <= 0)
        {
            XLogger::Xlog (XLogLevelError, "XSystemSetting::XinitializeSystemDevice: No embedded SystemDevice_xml");
            return nullptr;
        }

        return XDeviceListFile::XparseIdentityText (juce::String::fromUTF8 (data, size));
    }

    /** Loads the device from every "DEVICE" child of the root, in order (letter case ignored). */
    void xloadDeviceElements (XDeviceID& device, const juce::XmlElement* root)
    {
        if (root == nullptr)
            return;

        for (auto* child : root->getChildIterator())
            if (child->getTagName().equalsIgnoreCase (C_deviceElementName))
                device.XloadDeviceIDXML (child);
    }
}

//==============================================================================
void XSystemDeviceFile::XinstallSystemDeviceOperations() noexcept
{
    XSystemSetting::SystemDeviceOperations operations;
    operations.initialize = XinitializeSystemDevice;
    operations.save = XsaveSystemDeviceXML;
    operations.destroy = [] (XDeviceID* device) { delete device; };
    XSystemSetting::XinstallSystemDeviceOperations (operations);
}

//==============================================================================
void XSystemDeviceFile::XinitializeSystemDevice (XDeviceID* device, const juce::String& macText,
                                                 const juce::String& ipText, const juce::StringArray& interfaces)
{
    XSystemSetting::XensureInitialized();

    auto& s = XSystemSetting::C_Singleton;

    jassert (device != nullptr);

    if (device != s.systemDevice.get())
        s.systemDevice.reset (device);

    s.networkInterfaces = interfaces;

    if (device == nullptr)
        return;

    const juce::File file (s.applicationDataFolder + "/" + XSystemSetting::C_systemDeviceFileName);

    if (s.applicationDataFolder.isNotEmpty() && file.existsAsFile())
    {
        auto saved = XDeviceListFile::XparseIdentityFile (file);
        xloadDeviceElements (*device, saved.get());

        // Every system device carries the model name of the embedded default.
        juce::String defaultModelName;

        if (auto defaults = xparseDefaultSystemDevice())
            for (auto* child : defaults->getChildIterator())
                if (child->getTagName().equalsIgnoreCase (C_deviceElementName))
                    defaultModelName = child->getStringAttribute (C_modelNameAttr);

        if (defaultModelName.isNotEmpty() && defaultModelName != device->modelName)
        {
            device->modelName = defaultModelName;
            XsaveSystemDeviceXML();
        }
    }
    else
    {
        // First start: the default gives the identity; the file comes at the first later save.
        auto defaults = xparseDefaultSystemDevice();
        xloadDeviceElements (*device, defaults.get());
    }

    // The computer's identity is announced to other devices: it never carries a password, not
    // even one an older file held.
    if (auto* virentol = dynamic_cast<XVirentolDeviceID*> (device))
        virentol->XclearPasswords();

    juce::uint8 address[4] = {};
    XUtility::XconvertStringToIPAddress (ipText, address);
    device->XsetDeviceIP (address);

    if (macText.isNotEmpty())
    {
        juce::uint8 mac[6] = {};
        XUtility::XconvertStringToMacAddress (macText, mac);
        std::copy (mac, mac + 6, device->mac);

        juce::uint64 id = 0;

        for (auto byte : mac)
            id = (id << 8) | byte;

        device->deviceID = id;
    }

    device->version = s.applicationVersion;

    s.LAST_USED_IP = ipText;
    s.LAST_USED_MAC = macText;

    XSystemSetting::XsaveSystemXML();
}

//==============================================================================
bool XSystemDeviceFile::XsaveSystemDeviceXML()
{
    XSystemSetting::XensureInitialized();

    auto& s = XSystemSetting::C_Singleton;
    const juce::ScopedLock sl (C_systemDeviceFileLock);

    if (s.systemDevice == nullptr || s.applicationDataFolder.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XSystemSetting::XsaveSystemDeviceXML: No system device or data folder");
        return false;
    }

    const juce::File temporary (s.applicationDataFolder + "/" + XSystemSetting::C_tempSystemDeviceFileName);
    const juce::File target (s.applicationDataFolder + "/" + XSystemSetting::C_systemDeviceFileName);

    if (temporary.existsAsFile())
        temporary.deleteFile();

    temporary.create();

    auto fail = [] (const juce::String& reason)
    {
        XLogger::Xlog (XLogLevelError, "XSystemSetting::XsaveSystemDeviceXML: " + reason);
        return false;
    };

    if (! temporary.existsAsFile())
        return fail ("Cannot create " + temporary.getFullPathName());

    {
        juce::FileOutputStream out (temporary, 32768);

        if (! out.openedOk())
            return fail ("Cannot open " + temporary.getFullPathName());

        const auto written = XXMLUtility::XwriteXMLHeader (&out, QueltaXMLTypeProject)
                          && XXMLUtility::XappendText (&out, XXMLUtility::C_snewline + XXMLUtility::C_slt + C_deviceElementName)
                          && s.systemDevice->XupdateDeviceIDXMLAttribute (&out)
                          && XXMLUtility::XappendText (&out, XXMLUtility::C_sgt)
                          && XXMLUtility::XappendText (&out, XXMLUtility::C_snewline + XXMLUtility::C_scloselt
                                                             + C_deviceElementName + XXMLUtility::C_sgt
                                                             + XXMLUtility::C_snewline)
                          && XXMLUtility::XwriteXMLFooter (&out);

        if (! written)
            return fail ("Error writing " + temporary.getFullPathName());

        // A full disk shows only when the buffer reaches it: check after the flush, so the
        // previous file is never replaced by a truncated one.
        out.flush();

        if (out.getStatus().failed())
            return fail ("Error writing " + temporary.getFullPathName());
    }

    if (! XXMLUtility::XmoveTempFileOverTarget (temporary, target))
        return fail ("Cannot replace " + target.getFullPathName());

    return true;
}
