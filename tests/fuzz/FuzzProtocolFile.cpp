// The user's protocol file "ConfigXML/CustomGenericProtocolConf.xml", loaded into the protocol
// library the way the start-up loads it.

#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "support/XFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    HVFuzz::XprepareModel (false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = HVFuzz::XprepareDataFolder().getChildFile (XGenericProtocolDefinitionLibrary::C_userProtocolFolder)
                          .getChildFile (XGenericProtocolDefinitionLibrary::C_userProtocolFileName);
    HVFuzz::XwriteInput (file, data, size);

    if (auto* library = XGenericProtocolDefinitionLibrary::XgetInstalled())
    {
        library->XloadLibraryConfigFile (XGenericProtocolDefinitionLibrary::C_userProtocolFileName);
        library->XcleanupLibraries();
    }

    return 0;
}
