// Feeds arbitrary bytes to what a Devozi DSP processor answers on a read-back: the current-value
// buffer ("target:value" records, zero-terminated values for "/CTL" and "/D_B" targets), which the
// proxy parses and hands to the parameter proxies, and the 80-byte preset information records.
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/services/XDevoziService.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static XDevoziDSPDeviceProxy* proxy = []
    {
        auto* identity = new XDevoziDeviceID();
        identity->deviceID = 0x0200DE0000F0ull;
        return new XDevoziDSPDeviceProxy (identity);
    }();

    proxy->xapplyDeviceCurrentValueToDSPProxy (data, (juce::uint32) size);

    juce::uint8 present[200];
    juce::int32 sizes[200];
    juce::String names[200], hashes[200];
    XDevoziService::XparsePresetInfo (data, (juce::uint32) size, present, sizes, names, hashes);

    // The registry grows with every new target: start again now and then, as a long run would.
    if (XDSPProxyManager::XgetInstance().XgetNumProxies() > 5000)
        XDSPProxyManager::XgetInstance().XclearAll();

    return 0;
}
