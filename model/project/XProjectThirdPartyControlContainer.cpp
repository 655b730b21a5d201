#include "model/project/XProjectThirdPartyControlContainer.h"
#include "model/project/XProjectListSorting.h"
#include "model/identities/XUniqueName.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XXMLUtility.h"

const juce::String XProjectThirdPartyControlContainer::C_elementName { "THIRD_PARTY_CONTROL" };
const juce::String XProjectThirdPartyControlContainer::C_allowedChildElementNames[1] { "THIRD_PARTY_CONTROL_OBJECT" };

namespace
{
    constexpr int C_notSupportedMessage = 270;
    constexpr int C_existsMessage = 271;
    constexpr int C_notFoundMessage = 273;
    constexpr int C_emptyNameMessage = 274;
    constexpr int C_nameUsedMessage = 275;

    /** Parameters of this module type are broadcast by the devices and cannot be controlled. */
    constexpr juce::uint8 C_unsupportedModuleType = 1;

    /** Name derivation always moves on; this only stops a corrupted registry from hanging us. */
    constexpr int C_maxNameAttempts = 100000;
}

XProjectThirdPartyControlContainer::XProjectThirdPartyControlContainer()
{
    allowedChildElementNames = C_allowedChildElementNames;
    numAllowedChildElementNames = 1;
    containerKind = 0;
}

bool XProjectThirdPartyControlContainer::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                                              juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeSingle;
    auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) C_editorObjectID, parent, static_cast<XBaseContainer*> (this));

    if (editor == nullptr)
        return false;

    editors.add (editor);
    return true;
}

bool XProjectThirdPartyControlContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XNamedContainer::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

XProjectThirdPartyControlComponent* XProjectThirdPartyControlContainer::xfindEntry (XDSPQueltaParameterID& parameter) const
{
    for (auto* child : children)
        if (auto* entry = dynamic_cast<XProjectThirdPartyControlComponent*> (child))
            if (entry->parameter.XisTheSame (&parameter))
                return entry;

    return nullptr;
}

bool XProjectThirdPartyControlContainer::XaddControlParameterOkay (XDSPQueltaParameterID& candidate, juce::String& message)
{
    if (candidate.XgetDSPModType() == C_unsupportedModuleType)
    {
        message = XLiteral::XgetText (C_notSupportedMessage);
        return false;
    }

    if (xfindEntry (candidate) != nullptr)
    {
        message = XLiteral::XgetText (C_existsMessage);
        return false;
    }

    return true;
}

bool XProjectThirdPartyControlContainer::XrenameControlObjectName (XDSPQueltaParameterID& parameter, const juce::String& newName,
                                                                   juce::String& message)
{
    auto* entry = xfindEntry (parameter);

    if (entry == nullptr)
    {
        message = XLiteral::XgetText (C_notFoundMessage);
        return false;
    }

    if (newName.isEmpty())
    {
        message = XLiteral::XgetText (C_emptyNameMessage);
        return false;
    }

    if (newName == entry->name)
        return true;

    auto candidate = newName;

    if (auto* registry = XgetNameRegistry())
        candidate = registry->XobtainFreeName (newName, C_maxNameAttempts);

    if (candidate != newName || ! entry->XreplaceName (newName))
    {
        message = XLiteral::XgetText (C_nameUsedMessage);
        return false;
    }

    return true;
}

void XProjectThirdPartyControlContainer::Xfill3rdPartyControlList (juce::Array<XProjectThirdPartyControlComponent*>& list,
                                                                   bool sortByName)
{
    for (auto* child : children)
    {
        auto* entry = dynamic_cast<XProjectThirdPartyControlComponent*> (child);

        if (entry == nullptr)
            continue;

        if (sortByName)
            XProjectListSorting::XinsertSorted (list, entry, [] (const XProjectThirdPartyControlComponent* e) { return e->name; },
                                                [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });
        else
            XProjectListSorting::XinsertSorted (list, entry,
                                                [] (XProjectThirdPartyControlComponent* e) { return e->parameter.XgetDeviceProjectPermID(); },
                                                [] (juce::uint16 a, juce::uint16 b) { return a < b; });
    }
}
