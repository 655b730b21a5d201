#include "model/devices/XDanteLuaDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"

namespace
{
    const juce::String C_manufacturerTag { " LUA_MANF=\"" };
    const juce::String C_descriptionTag { " LUA_DESC=\"" };
    const juce::String C_authorTag { " LUA_AUTHOR=\"" };
    const juce::String C_creationDateTag { " LUA_CDATE=\"" };
    const juce::String C_signatureTag { " LUA_SIGN=\"" };

    constexpr int C_luaDriverControlType = 4;
    constexpr int C_protocolControlType = 3;

    bool xisDriverID (int id)   { return id >= XDanteLuaDevice::C_firstDriverID && id <= XDanteLuaDevice::C_lastDriverID; }
}

XDanteLuaDevice::XDanteLuaDevice (XPhysicalDevice* physicalDevice)
    : XDanteDevice (physicalDevice)
{
}

//==============================================================================
// XML

bool XDanteLuaDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XDevoziBaseDevice::XloadXMLAttribute (element))
        return false;

    if (element != nullptr)
    {
        manufacturer = element->getStringAttribute ("LUA_MANF");
        description = element->getStringAttribute ("LUA_DESC");
        author = element->getStringAttribute ("LUA_AUTHOR");
        creationDate = element->getStringAttribute ("LUA_CDATE");
        signature = element->getStringAttribute ("LUA_SIGN");
    }

    return true;
}

bool XDanteLuaDevice::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XDevoziBaseDevice::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const int id = (int) objectID;

    if (! xisDriverID (id))
        return true;

    // Without the driver the texts read from the file are the only record of which driver the
    // device needs: they are kept in the file so the project can still be matched later.
    juce::String signatureToWrite = signature;

    if (auto* driver = XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition ((unsigned int) id))
    {
        manufacturer = driver->manufacturer;
        author = driver->author;
        creationDate = driver->createdDate;
        description = driver->description;
        signatureToWrite = driver->signature;
    }

    const auto write = [stream] (const juce::String& tag, const juce::String& text)
    {
        return text.isEmpty() || XXMLUtility::XappendText (stream, tag + XXMLUtility::XconvertTextForXML (text) + "\"");
    };

    return write (C_manufacturerTag, manufacturer) && write (C_authorTag, author)
        && write (C_creationDateTag, creationDate) && write (C_descriptionTag, description)
        && (id < C_firstCustomDriverID || write (C_signatureTag, signatureToWrite));
}

//==============================================================================
// Points and re-mapping

bool XDanteLuaDevice::XreConstructIOPointsFromDefinition()
{
    auto* d = XgetDeviceDefinition();

    if (d != nullptr && masterCard != nullptr && masterCard->XisConfigurable())
    {
        masterCard->XsetCustomInputPointsForType (QueltaIOCardAudio, d->numInputs);
        masterCard->XsetCustomOutputPointsForType (QueltaIOCardAudio, d->numOutputs);
        masterCard->XsetCustomInputPointsForType (QueltaIOCardDante, d->numNetworkInputs);
        masterCard->XsetCustomOutputPointsForType (QueltaIOCardDante, d->numNetworkOutputs);
    }

    return XDanteDevice::XreConstructIOPointsFromDefinition();
}

void XDanteLuaDevice::XreMapObjectID (QueltaObjectID id)
{
    XDanteDevice::XreMapObjectID (id);
    XreConstructIOPointsFromDefinition();

    for (auto* child : children)
    {
        if (! child->XholdsChildren())
            continue;

        auto* panel = dynamic_cast<XBaseContainer*> (child);

        if (panel == nullptr)
            continue;

        for (auto* item : panel->XgetChildren())
        {
            auto* control = dynamic_cast<XControlBaseComponent*> (item);

            if (control == nullptr || control->dspParameters.isEmpty())
                continue;

            if (auto* parameter = dynamic_cast<XDSPGenericParameterID*> (control->dspParameters.getFirst()))
            {
                control->controlType = C_luaDriverControlType;
                parameter->protocolID = (juce::uint32) id;
            }
        }
    }
}

//==============================================================================
// Driver check

juce::String XDanteLuaDevice::xdriverFacts() const
{
    const juce::String indent ("\n      - ");
    return indent + XLabelText::XgetText (405) + description
         + indent + XLabelText::XgetText (24) + manufacturer
         + indent + XLabelText::XgetText (401) + author
         + indent + XLabelText::XgetText (935) + creationDate;
}

bool XDanteLuaDevice::XcheckAndValidateCustomLuaDriver (int& replacementID, bool& changed, juce::String& message)
{
    return xcheckDriver (replacementID, changed, message, true);
}

bool XDanteLuaDevice::xcheckDriver (int& replacementID, bool& changed, juce::String& message, bool askUser)
{
    replacementID = 0;
    changed = false;
    const int id = (int) objectID;

    if (! xisDriverID (id))
    {
        XLogger::Xlog (XLogLevelError, "XDanteLuaDevice::XcheckValidCustomLuaDriver: Object ID not Lua device : " + juce::String (id));
        return false;
    }

    if (id < C_firstCustomDriverID)
    {
        auto* driver = XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition ((unsigned int) id);

        if (driver != nullptr && driver->installed)
            return true;

        message = XLiteral::XgetText (466) + juce::String (id) + xdriverFacts() + XLiteral::XgetText (468);
        return false;
    }

    auto* library = XLuaDeviceDriverDefinitionLibrary::XgetInstalled();
    const auto foundID = library != nullptr ? (int) library->XgetDriverIDForSignature (signature) : 0;
    const bool found = foundID >= C_firstCustomDriverID
                    && XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition ((unsigned int) foundID) != nullptr;

    // Anyone can write any signature into a driver file: the library shows the user which
    // driver would take the device over and lets them decide. Without asking, such a driver
    // counts when the library would offer it (an empty signature matches nothing).
    const bool offered = found
                      && (foundID == id
                          || (askUser ? (int) library->XchooseDriverForProjectDevice (name, (juce::uint32) id, signature) == foundID
                                      : signature.isNotEmpty()));

    if (! offered)
    {
        message = XLiteral::XgetText (467) + juce::String (id) + xdriverFacts();
        return false;
    }

    replacementID = foundID;
    changed = foundID != id;
    return true;
}

bool XDanteLuaDevice::XcheckAndValidateCustomLuaDriver (juce::String& message)
{
    int replacementID = 0;
    bool changed = false;
    return xcheckDriver (replacementID, changed, message, false);
}
