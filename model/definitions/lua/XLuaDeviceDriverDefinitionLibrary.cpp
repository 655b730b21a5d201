#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"

namespace
{
    // Rows of the question that moves a project device to another driver of the same signature.
    constexpr int C_moveDeviceLiteral = 522;
    constexpr int C_moveMadeWithLiteral = 523;
    constexpr int C_moveSameSignatureLiteral = 524;
    constexpr int C_moveDriverIDLiteral = 525;
    constexpr int C_moveDriverNameLiteral = 526;
    constexpr int C_moveQuestionLiteral = 527;
    constexpr int C_moveAuthorLabel = 401;
    constexpr int C_moveVersionLabel = 381;
}

XLuaDeviceDriverDefinitionLibrary::XLuaDeviceDriverDefinitionLibrary()
    : XObjectDefinitionLibrary ("XLuaDeviceDriverDefinitionLibrary")
{
}

XLuaDeviceDriverDefinitionLibrary::~XLuaDeviceDriverDefinitionLibrary()
{
    // The checkers are shared statics: a library that goes must take its names with it.
    xreleaseAllNames();
}

//==============================================================================
// Library operations
//==============================================================================

void XLuaDeviceDriverDefinitionLibrary::XcleanupLibraries()
{
    xreleaseAllNames();
    XObjectDefinitionLibrary::XcleanupLibraries();
}

void XLuaDeviceDriverDefinitionLibrary::xreleaseAllNames()
{
    // The checkers hold exactly the names of this library's drivers, so releasing those empties them.
    auto release = [] (XObjectDefinition* definition)
    {
        if (definition != nullptr)
        {
            XLuaDeviceDriverDefinition::C_nameChecker.XreleaseName (definition->name);
            XLuaDeviceDriverDefinition::C_descriptionChecker.XreleaseName (definition->description);
        }
    };

    for (juce::HashMap<juce::uint32, XObjectDefinition*>::Iterator i (idMap); i.next();)
        release (i.getValue());

    for (auto* definition : removedList)
        release (definition);
}

bool XLuaDeviceDriverDefinitionLibrary::xaddDefinition (XObjectDefinition* definition)
{
    const bool kept = XObjectDefinitionLibrary::xaddDefinition (definition);

    // A refused driver is deleted by its loader: its names must not stay in use.
    if (! kept)
        return false;

    XLuaDeviceDriverDefinition::C_nameChecker.XaddName (definition->name);
    XLuaDeviceDriverDefinition::C_descriptionChecker.XaddName (definition->description);

    auto* driver = dynamic_cast<XLuaDeviceDriverDefinition*> (definition);

    if (driver != nullptr && driver->signature.isNotEmpty()
        && driver->definitionID >= XLuaDeviceDriverDefinition::C_firstCustomDriverID)
        xsetSignature (driver->definitionID, driver->signature);

    return true;
}

void XLuaDeviceDriverDefinitionLibrary::xremoveDefinition (XObjectDefinition* definition)
{
    if (definition != nullptr)
    {
        if (definition->definitionID >= XLuaDeviceDriverDefinition::C_firstCustomDriverID)
            xforgetSignatureOf (definition->definitionID);

        XLuaDeviceDriverDefinition::C_nameChecker.XreleaseName (definition->name);
        XLuaDeviceDriverDefinition::C_descriptionChecker.XreleaseName (definition->description);
    }

    XObjectDefinitionLibrary::xremoveDefinition (definition);
}

bool XLuaDeviceDriverDefinitionLibrary::xloadComponentDefinition (juce::XmlElement* element)
{
    return xloadDefinitionOfType<XLuaDeviceDriverDefinition> (element);
}

void XLuaDeviceDriverDefinitionLibrary::xfollowRename (XObjectDefinition& held, const juce::String& oldName,
                                                       const juce::String& oldDescription, bool registerNewNames)
{
    XLuaDeviceDriverDefinition::C_nameChecker.XreleaseName (oldName);
    XLuaDeviceDriverDefinition::C_descriptionChecker.XreleaseName (oldDescription);

    if (registerNewNames)
    {
        XLuaDeviceDriverDefinition::C_nameChecker.XaddName (held.name);
        XLuaDeviceDriverDefinition::C_descriptionChecker.XaddName (held.description);
    }

    const auto oldKey = XObjectDefinition::XgetNameKey (oldName);

    if (oldKey != held.XgetNameKey())
    {
        if (nameMap[oldKey] == &held)
            nameMap.remove (oldKey);

        if (! nameMap.contains (held.XgetNameKey()))
            nameMap.set (held.XgetNameKey(), &held);
    }
}

//==============================================================================
// Signature index
//==============================================================================

void XLuaDeviceDriverDefinitionLibrary::xforgetSignatureOf (juce::uint32 driverID)
{
    juce::Array<juce::int64> stale;

    for (juce::HashMap<juce::int64, juce::uint32>::Iterator i (signatureIndex); i.next();)
        if (i.getValue() == driverID)
            stale.add (i.getKey());

    for (auto key : stale)
        signatureIndex.remove (key);
}

void XLuaDeviceDriverDefinitionLibrary::xsetSignature (juce::uint32 driverID, const juce::String& signature)
{
    xforgetSignatureOf (driverID);
    signatureIndex.set (XhashSignature (signature), driverID);
}

juce::uint32 XLuaDeviceDriverDefinitionLibrary::XgetDriverIDForSignature (const juce::String& signature) const
{
    const auto key = XhashSignature (signature);
    return signatureIndex.contains (key) ? signatureIndex[key] : 0u;
}

juce::uint32 XLuaDeviceDriverDefinitionLibrary::XchooseDriverForProjectDevice (const juce::String& deviceName,
                                                                                juce::uint32 storedDriverID,
                                                                                const juce::String& storedSignature) const
{
    // Without a signature there is nothing to match; an empty signature may sit in the index
    // (under key 0) and must not attract every unsigned device.
    if (storedSignature.isEmpty())
        return storedDriverID;

    const auto candidateID = XgetDriverIDForSignature (storedSignature);

    if (candidateID == 0 || candidateID == storedDriverID)
        return storedDriverID;

    const auto* candidate = dynamic_cast<const XLuaDeviceDriverDefinition*> (XgetDefinition (candidateID));

    if (candidate == nullptr)
        return storedDriverID;

    // The question names both drivers in full: the user decides on what the two drivers say of
    // themselves, since a matching signature proves nothing about who made either of them.
    const auto line = [] (const juce::String& heading, const juce::String& value) { return "\n      - " + heading + " " + value; };
    const auto question = XLiteral::XgetText (C_moveDeviceLiteral) + deviceName + XLiteral::XgetText (C_moveMadeWithLiteral)
                        + juce::String (storedDriverID) + XLiteral::XgetText (C_moveSameSignatureLiteral)
                        + line (XLiteral::XgetText (C_moveDriverIDLiteral), juce::String (candidateID))
                        + line (XLiteral::XgetText (C_moveDriverNameLiteral), candidate->name)
                        + line (XLabelText::XgetText (C_moveAuthorLabel), candidate->author)
                        + line (XLabelText::XgetText (C_moveVersionLabel), candidate->version)
                        + XLiteral::XgetText (C_moveQuestionLiteral);

    if (XMessageBox::XshowYesNoMessage (question))
    {
        XLogger::Xlog (XLogLevelWarning, "XLuaDeviceDriverDefinitionLibrary::XchooseDriverForProjectDevice: device "
                                           + deviceName + " moved from driver " + juce::String (storedDriverID)
                                           + " to driver " + juce::String (candidateID) + " by the user");
        return candidateID;
    }

    return storedDriverID;
}

//==============================================================================
XLuaDeviceDriverDefinitionLibrary* XLuaDeviceDriverDefinitionLibrary::XgetInstalled()
{
    return dynamic_cast<XLuaDeviceDriverDefinitionLibrary*> (XDefinitionLibraryManager::XgetLuaDeviceDriverLibrary());
}

bool XLuaDeviceDriverDefinitionLibrary::XisLuaDriverID (juce::uint32 driverID) noexcept
{
    return driverID >= XLuaDeviceDriverDefinition::C_firstLuaDriverID && driverID <= XLuaDeviceDriverDefinition::C_lastLuaDriverID;
}
