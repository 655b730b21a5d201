// A cached Lua driver file ("Lua_<id>.xml"), installed into the Lua driver library and the
// device library the way a downloaded or imported driver is.

#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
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
    constexpr juce::uint32 C_driverID = 4500001;
    const auto path = XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (C_driverID);
    juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory()).createDirectory();
    HVFuzz::XwriteInput (juce::File (path), data, size);

    if (auto* library = XLuaDeviceDriverDefinitionLibrary::XgetInstalled())
    {
        library->XinstallLuaDriverXML (path);
        library->XcleanupLibraries();
    }

    return 0;
}
