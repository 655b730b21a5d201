#include "network/proxy/XDSPGenericProxy.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/protocols/generic/XGenericMessage.h"
#include "network/services/XGenericDSPService.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "foundation/XLogger.h"

namespace
{
    void xerror (const char* line)
    {
        XLogger::Xlog (XLogLevelError, line);
    }
}

XDSPGenericProxy::XDSPGenericProxy() = default;

XDSPGenericProxy::~XDSPGenericProxy()
{
    xcleanupDynamicValues();
}

XDSPGenericParameterID* XDSPGenericProxy::XgetGenericParameter() const noexcept
{
    return dynamic_cast<XDSPGenericParameterID*> (parameterID.get());
}

void XDSPGenericProxy::xcleanupDynamicValues()
{
    dynamicIdentities.clear();
    dynamicValues.clear();
}

void XDSPGenericProxy::XinitializeDSPProxyObject (XDSPParameterID* id)
{
    XDSPProxy::XinitializeDSPProxyObject (id);
    auto* own = dynamic_cast<XDSPGenericParameterID*> (id);

    if (own == nullptr)
    {
        xerror ("XDSPGenericProxy->XinitializeDSPProxyObject: Invalid DSP Generic Parameter.");
        return;
    }

    auto copy = std::make_unique<XDSPGenericParameterID>();
    copy->XcopyFromIDObject (own);
    parameterID = std::move (copy);
    auto* identity = XgetGenericParameter();
    definitionID = identity->protocolID;

    auto* definition = XisProtocolDefinitionID (definitionID)
                           ? dynamic_cast<XGenericProtocolDefinition*> (XDefinitionLibraryManager::XgetDefinition (definitionID))
                           : nullptr;

    if (definition != nullptr)
    {
        protocol = &definition->protocolDescription;

        // An ID of 0 keeps the message of an earlier initialisation.
        auto look = [this] (juce::uint32 messageID, XGenericMessageDescription*& message)
        {
            if (messageID > 0)
                message = protocol->XgetMessage ((int) messageID);
        };

        look (identity->writeMessageID, writeMessage);
        look (identity->writeReplyMessageID, writeReplyMessage);
        look (identity->readMessageID, readMessage);
        look (identity->readReplyMessageID, readReplyMessage);

        xcleanupDynamicValues();

        if (writeMessage != nullptr)
        {
            for (auto* field : writeMessage->dynamicProxyFields)
            {
                auto* source = dynamicIdentities.add (new XDSPGenericParameterID());
                source->XcopyFromIDObject (identity);

                if (field->proxy != nullptr)
                {
                    const auto& entries = *field->proxy;

                    for (int i = 0; i < entries.XgetNumEntries(); ++i)
                    {
                        const auto& bytes = entries.values.getReference (i);
                        XGenericMessage::XreplaceParamIDKeyAttribute (source, (QueltaGenericFieldDataType) entries.dataTypes[i],
                                                                      (unsigned) juce::jmax (0, entries.keyNumbers[i]),
                                                                      static_cast<const unsigned char*> (bytes.getData()),
                                                                      (unsigned) bytes.getSize());
                    }
                }

                source->XregenerateProxyKey();
                dynamicValues.add (new juce::var());
            }
        }
    }
    else
    {
        protocol = nullptr;
        writeMessage = writeReplyMessage = readMessage = readReplyMessage = nullptr;
        xcleanupDynamicValues();
    }

    XmarkHasValue();
}

bool XDSPGenericProxy::xcanRead() const
{
    return XisProtocolDefinitionID (definitionID) && protocol != nullptr && readMessage != nullptr;
}

juce::Array<juce::var*> XDSPGenericProxy::xfillDynamicValues()
{
    auto* identity = XgetGenericParameter();

    for (int i = 0; i < dynamicIdentities.size(); ++i)
    {
        XDSPProxy::Ptr source = registry != nullptr
                                    ? registry->XgetOrCreateProxy (identity->XgetDevicePhysicalID(), dynamicIdentities[i])
                                    : nullptr;

        if (source == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "Cannot obtain dynamic DSP Proxy for the following proxy object");
            continue;
        }

        *dynamicValues[i] = source->XgetCurrentValue();
    }

    juce::Array<juce::var*> slots;

    for (auto* slot : dynamicValues)
        slots.add (slot);

    return slots;
}

bool XDSPGenericProxy::xsendValue (const juce::var& value)
{
    auto* identity = XgetGenericParameter();

    if (identity == nullptr)
    {
        xerror ("XDSPGenericProxy->xDSPWrite: Null parameter ID.");
        return false;
    }

    if (XisDriverDefinitionID (definitionID))
    {
        // No driver script runs here: nothing takes the value, so the write did not happen.
        xerror ("XDSPGenericProxy->xDSPWrite: device driver scripts do not run in this program; the value is not sent");
        return false;
    }

    if (! XisProtocolDefinitionID (definitionID) || protocol == nullptr)
    {
        xerror ("XDSPGenericProxy->xDSPWrite: Invalid protocol.");
        return false;
    }

    if (writeMessage == nullptr)
    {
        xerror ("XDSPGenericProxy->xDSPWrite: the parameter's protocol has no write message; nothing sent");
        return false;
    }

    auto* service = XGenericDSPService::XgetExistingInstance();

    if (service == nullptr)
    {
        xerror ("XDSPGenericProxy->xDSPWrite: the user-protocol service is not running");
        return false;
    }

    auto slots = xfillDynamicValues();
    juce::var sent = value;

    if (protocol->transport == X_TRANSPORT_UDP)
    {
        if (! service->XsendDSPUDPCommand (protocol, writeMessage, identity, &slots, sent))
        {
            xerror ("XDSPGenericProxy->xDSPWrite: Error sending Generic DSP UDP write command");
            return false;
        }

        return true;
    }

    if (protocol->transport == X_TRANSPORT_TCP)
    {
        if (! service->XsendDSPTCPCommand (protocol, writeMessage, writeReplyMessage, identity, &slots, sent))
        {
            xerror ("XDSPGenericProxy->xDSPWrite: Error sending Generic DSP TCP write command");
            return false;
        }

        return true;
    }

    xerror ("XDSPGenericProxy->xDSPWrite: the protocol's transport is neither TCP nor UDP; nothing sent");
    return false;
}

bool XDSPGenericProxy::xDSPRead()
{
    if (! XisProtocolDefinitionID (definitionID))
    {
        xerror ("XDSPGenericProxy->xDSPRead: Does not support DSP read for Lua Driver parameters");
        return false;
    }

    if (readMessage == nullptr)
        return true;

    auto* identity = XgetGenericParameter();

    if (identity == nullptr)
    {
        xerror ("XDSPGenericProxy->xDSPRead: Null parameter ID.");
        return false;
    }

    if (protocol == nullptr)
    {
        xerror ("XDSPGenericProxy->xDSPRead: Invalid protocol.");
        return false;
    }

    auto* service = XGenericDSPService::XgetExistingInstance();

    if (service == nullptr)
    {
        xerror ("XDSPGenericProxy->xDSPRead: the user-protocol service is not running");
        return false;
    }

    // The value comes back through the service's listener (the registry), not from here.
    // The proxy fields of the read message carry the current values of their parameters,
    // as a write's do (filled under the send lock, which a write holds while it fills).
    const juce::ScopedLock send (sendLock);
    auto slots = xfillDynamicValues();
    juce::var local;

    if (protocol->transport == X_TRANSPORT_UDP)
    {
        if (! service->XsendDSPUDPCommand (protocol, readMessage, identity, &slots, local))
        {
            xerror ("XDSPGenericProxy->xDSPRead: Error sending Generic DSP UDP read command");
            return false;
        }
    }
    else if (protocol->transport == X_TRANSPORT_TCP)
    {
        if (! service->XsendDSPTCPCommand (protocol, readMessage, readReplyMessage, identity, &slots, local))
        {
            xerror ("XDSPGenericProxy->xDSPRead: Error sending Generic DSP TCP read command");
            return false;
        }
    }

    return true;
}
