#include "model/definitions/lua/XLuaDeviceDriverManager.h"
#include "foundation/XUtility.h"

//==============================================================================
// Processor
//==============================================================================

XLuaDeviceDriverProcessor::XLuaDeviceDriverProcessor (const juce::String& address, XLuaDeviceDriverDefinition* definition,
                                                      XDeviceGenericParameterID* parameters)
    : juce::Thread ("LuaDriverProcessor"),
      deviceAddress (address),
      deviceParameters (parameters),
      driverDefinition (definition)
{
}

XLuaDeviceDriverProcessor::~XLuaDeviceDriverProcessor()
{
    {
        const juce::ScopedLock scopedLock (lock);
        xcleanupAllServersAndClients();
        listeners.clear();
    }

    stopTimer();
    stopThread (XLuaDeviceDriverManager::C_stopTimeoutMs);
}

void XLuaDeviceDriverProcessor::XtcpLuaConnectionCreatedHandler (int, int, XTCPProcessor*, int) {}
void XLuaDeviceDriverProcessor::XtcpLuaConnectionRemovedHandler (int, int, XTCPProcessor*, int) {}
void XLuaDeviceDriverProcessor::XtcpLuaMessageHandler (int, int, juce::MemoryBlock&, unsigned int) {}
void XLuaDeviceDriverProcessor::XtcpLuaClientMessageHandler (int, void*, int) {}
void XLuaDeviceDriverProcessor::XudpLuaMessageHandler (int, juce::MemoryBlock&, unsigned int) {}
void XLuaDeviceDriverProcessor::XURLCompleted (int, juce::String, bool, int, bool&, juce::String) {}
void XLuaDeviceDriverProcessor::XwriteValue (XDSPGenericParameterID*, const juce::var&) {}

void XLuaDeviceDriverProcessor::run()
{
}

void XLuaDeviceDriverProcessor::timerCallback()
{
    if (timerPeriod > 0)
        startTimer (timerPeriod);
    else
        stopTimer();
}

void XLuaDeviceDriverProcessor::xcleanupAllServersAndClients()
{
    // Servers, clients and URL connections would be opened by a running script; with none the
    // allocators have handed nothing out and there is nothing to stop.
    const juce::ScopedLock scopedLock (lock);
}

//==============================================================================
// Manager
//==============================================================================

XLuaDeviceDriverManager* XLuaDeviceDriverManager::C_Singleton = nullptr;

XLuaDeviceDriverManager* XLuaDeviceDriverManager::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XLuaDeviceDriverManager();

    return C_Singleton;
}

void XLuaDeviceDriverManager::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XLuaDeviceDriverManager::~XLuaDeviceDriverManager()
{
    const juce::ScopedLock scopedLock (lock);
    XclearAllLuaDeviceDriverProcessing();
    listeners.clear();
}

bool XLuaDeviceDriverManager::XregisterLuaDeviceDriverProcessing (juce::String& address, XLuaDeviceDriverDefinition* definition,
                                                                  XDeviceGenericParameterID* deviceParameters, juce::String& errorText)
{
    const juce::ScopedLock scopedLock (lock);

    // One text for all three refusals: not an address, 0.0.0.0, or taken.
    const auto key = XUtility::XconvertStringToIPAddress (address);

    if (key == 0 || processorsByAddress.contains (key))
    {
        errorText = "Device Driver already registered for IP address : " + address;
        return false;
    }

    auto processor = std::make_unique<XLuaDeviceDriverProcessor> (address, definition, deviceParameters);
    processor->XaddListener (this);
    processor->processorID = processorIDs.XnextID (processor.get());

    auto* registered = processor.release();
    processorsByAddress.set (key, registered);
    processorsByID.set (registered->processorID, registered);
    registered->startThread();
    return true;
}

void XLuaDeviceDriverManager::XclearAllLuaDeviceDriverProcessing()
{
    const juce::ScopedLock scopedLock (lock);

    for (juce::HashMap<juce::uint32, XLuaDeviceDriverProcessor*>::Iterator i (processorsByAddress); i.next();)
    {
        std::unique_ptr<XLuaDeviceDriverProcessor> processor (i.getValue());

        if (processor == nullptr)
            continue;

        processor->stopTimer();
        processor->xcleanupAllServersAndClients();
        processor->stopThread (C_stopTimeoutMs);
        processor->XremoveListener (this);
        processorIDs.XreleaseID (processor->processorID);
    }

    processorsByAddress.clear();
    processorsByID.clear();
}

XLuaDeviceDriverProcessor* XLuaDeviceDriverManager::XgetLuaDeviceDriverProcessor (const juce::String& address)
{
    const juce::ScopedLock scopedLock (lock);
    const auto key = XUtility::XconvertStringToIPAddress (address);
    return key != 0 && processorsByAddress.contains (key) ? processorsByAddress[key] : nullptr;
}

int XLuaDeviceDriverManager::XgetNumProcessors()
{
    const juce::ScopedLock scopedLock (lock);
    return processorsByAddress.size();
}

//==============================================================================
template <typename Call>
void XLuaDeviceDriverManager::xforEachListener (Call&& call)
{
    // Last added first; a listener may remove itself or others meanwhile.
    listeners.call (call);
}

void XLuaDeviceDriverManager::XLuaDeviceDriverDataUpdated (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing)
{
    xforEachListener ([&] (XLuaDeviceDriverListener& l) { l.XLuaDeviceDriverDataUpdated (parameter, value, createIfMissing); });
}

void XLuaDeviceDriverManager::XLuaDeviceDriverDataGetState (XDSPGenericParameterID* parameter, juce::var& value)
{
    xforEachListener ([&] (XLuaDeviceDriverListener& l) { l.XLuaDeviceDriverDataGetState (parameter, value); });
}

void XLuaDeviceDriverManager::XLuaDeviceDriverZuvovazLogUpdated (juce::String& text)
{
    xforEachListener ([&] (XLuaDeviceDriverListener& l) { l.XLuaDeviceDriverZuvovazLogUpdated (text); });
}
