// "Settings.xml": parsed as outside XML, then its SYSTEM_SETTINGS element read into the settings.

#include "foundation/XSystemSetting.h"
#include "foundation/XUserDefinitionFile.h"
#include "support/XFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    HVFuzz::XprepareDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    XUserDefinitionFile::Problem problem;
    juce::String error;
    auto root = XUserDefinitionFile::XparseData (data, size, problem, error);

    if (root == nullptr)
        return 0;

    XSystemSetting::XsingletonInitialization();
    XSystemSetting::C_Singleton.applicationDataFolder = HVFuzz::XprepareDataFolder().getFullPathName();

    for (auto* child : root->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase ("SYSTEM_SETTINGS"))
        {
            XSystemSetting::XloadSystemSettingXMLAttribute (child);
            break;
        }
    }

    // Every value read must be one the settings can use and write back.
    XSystemSetting::XgetLanguageIndex();
    XSystemSetting::XsaveSystemXML();
    return 0;
}
