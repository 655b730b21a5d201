#include "model/physical/XDantePhysicalDevice.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "network/proxy/XDanteDeviceProxy.h"

namespace
{
    /** Dante manufacturer IDs with a vendor logo. The IDs are ASCII texts packed into 64 bits,
        some into the low bytes (first letter lowest), some into the high bytes (first letter
        highest); the vendors use both, hence two rows for Ashly. */
    struct XVendorLogo
    {
        juce::uint64 manufacturerID;
        const char* packedText;     // for the reader only
        const char* imageName;
    };

    constexpr XVendorLogo C_vendorLogos[] =
    {
        { 107152662689105ull,       "Quelta, low bytes",   "device_quelta_png" },
        { 4716228049882841088ull,   "Ashly, high bytes",   "device_ashley_png" },
        { 107100939051353ull,       "Yamaha, low bytes",   "device_yamaha_png" },
        { 4787171806547017728ull,   "Bose, high bytes",    "device_bose_png" },
        { 4998226ull,               "RDL, low bytes",      "device_rdl_png" },
        { 521509827393ull,          "Ashly, low bytes",    "device_ashley_png" },
        { 8387518291189919568ull,   "Powersft, low bytes", "device_powersoft_png" },
        { 23766435162780737ull,     "AtteroT, low bytes",  "device_atterotech_png" },
        { 5422741261917945856ull,   "KArray, high bytes",  "device_karray_png" },
    };

    constexpr int C_numVendorLogos = (int) (sizeof (C_vendorLogos) / sizeof (C_vendorLogos[0]));
}

XDantePhysicalDevice::XDantePhysicalDevice (XDeviceProxy* proxy) : XPhysicalDevice (proxy)
{
    width = tileWidth = 250;
    height = tileHeight = 120;
}

XDantePhysicalDevice::~XDantePhysicalDevice() = default;

XDanteDeviceProxy* XDantePhysicalDevice::xgetDanteProxy() const
{
    return dynamic_cast<XDanteDeviceProxy*> (deviceProxy);
}

bool XDantePhysicalDevice::xcheckDanteInterface (int index, const char* getter, bool clockGetter) const
{
    // Without a Dante proxy the getter answers its default and there is nothing to report.
    if (xgetDanteProxy() == nullptr)
        return false;

    if (juce::isPositiveAndBelow (index, 2))
        return true;

    XLogger::Xlog (XLogLevelError, juce::String (clockGetter ? "XPhysicalDevice->" : "XDanteDevice->") + getter
                                       + ": Invalid interface Number " + juce::String (index));
    return false;
}

//==============================================================================
juce::String XDantePhysicalDevice::XgetDeviceVendor() const
{
    auto* dante = xgetDanteProxy();

    if (dante == nullptr)
        return C_3rdPartyVendorName;

    auto* identity = dante->XgetDanteIdentity();
    return identity != nullptr ? identity->vendorName : juce::String();
}

const juce::String* XDantePhysicalDevice::XfindVendorLogoName (juce::uint64 manufacturerID)
{
    // Built once, on first use, so the texts are not constructed before JUCE is.
    static const juce::StringArray C_logoNames = []
    {
        juce::StringArray names;

        for (auto& row : C_vendorLogos)
            names.add (row.imageName);

        return names;
    }();

    if (manufacturerID == 0)
        return nullptr;

    for (int i = 0; i < C_numVendorLogos; ++i)
        if (C_vendorLogos[i].manufacturerID == manufacturerID && C_logoNames[i].isNotEmpty())
            return &C_logoNames.getReference (i);

    return nullptr;
}

const juce::String& XDantePhysicalDevice::XgetDeviceImageName() const
{
    if (deviceProxy == nullptr)
        return C_deviceDefaultImageName;

    if (auto* dante = xgetDanteProxy())
        if (auto* identity = dante->XgetDanteIdentity())
            if (auto* logo = XfindVendorLogoName (identity->manufacturerID))
                return *logo;

    return deviceProxy->XgetDeviceImageName();
}

juce::String XDantePhysicalDevice::XgetDeviceVersionString() const      { return XgetDanteDeviceProductVersion(); }
juce::String XDantePhysicalDevice::XgetDeviceFullVersionString() const  { return XgetDanteDeviceProductVersion(); }

juce::String XDantePhysicalDevice::XgetDanteDeviceName() const
{
    auto* identity = deviceProxy != nullptr ? deviceProxy->XgetDeviceID() : nullptr;
    return identity != nullptr ? identity->name : juce::String();
}
