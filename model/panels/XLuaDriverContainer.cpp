#include "model/panels/XLuaDriverContainer.h"
#include "model/panels/XControlPanelLuaContainer.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"

const juce::String XLuaDriverContainer::C_driverElementName { "DRIVER_DEF" };
const juce::String XLuaDriverContainer::C_definitionElementName { "DEFINITION" };
const juce::String XLuaDriverContainer::C_interfaceElementName { "LUA_INTERFACE_DEF" };
const juce::String XLuaDriverContainer::C_allowedChildElementNames[1] { "LUA_PANEL" };

namespace
{
    constexpr int C_availableUINamesProperty = 203;
}

XLuaDriverContainer::XLuaDriverContainer()
{
    allowedChildElementNames = C_allowedChildElementNames;
    numAllowedChildElementNames = 1;
}

XLuaDriverContainer::~XLuaDriverContainer() = default;

void XLuaDriverContainer::XcontainerClone (XBaseContainer* target)
{
    if (target == nullptr)
        return;

    XNamedContainer::XcontainerClone (target);

    if (auto* driver = dynamic_cast<XLuaDriverContainer*> (target))
        driverDefinition.XcloneObject (&driver->driverDefinition);
}

bool XLuaDriverContainer::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                               juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeMultiPage;
    editors.clear();
    bool okay = true;

    auto add = [&] (int objectType, XBaseContainer* shown)
    {
        if (auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) objectType, parent, shown))
            editors.add (editor);
        else
            okay = false;
    };

    add (C_propertyFormObjectID, this);
    add (C_scriptEditorObjectID, this);

    const auto isPage = [] (XBaseObject* page) { return dynamic_cast<XControlPanelContainer*> (page) != nullptr; };
    return XControlPanelContainer::XcreatePageEditors (children, isPage, C_panelEditorObjectID, parent, editors) && okay;
}

XBaseObject* XLuaDriverContainer::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    return XControlPanelContainer::XcreatePageEditor (children, child, dynamic_cast<XControlPanelLuaContainer*> (child) != nullptr,
                                                      C_panelEditorObjectID, parent, "XLuaDriverContainer");
}

bool XLuaDriverContainer::XcreateDefaultChild()
{
    std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) C_panelObjectID, this, nullptr));
    auto* panel = dynamic_cast<XControlPanelLuaContainer*> (made.get());

    if (panel == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XLuaDriverContainer::XcreateDefaultChild: Error creating interface panel");
        return false;
    }

    panel->XsetName ("Page 1");
    XaddChild (made.release());
    return true;
}

bool XLuaDriverContainer::XloadXML (juce::XmlElement* element)
{
    if (element == nullptr)
        return false;

    bool definitionLoaded = false;

    for (auto* driver : element->getChildIterator())
    {
        if (! driver->getTagName().equalsIgnoreCase (C_driverElementName))
            continue;

        for (auto* definition : driver->getChildIterator())
            if (! definitionLoaded && definition->getTagName().equalsIgnoreCase (C_definitionElementName))
                definitionLoaded = driverDefinition.XloadXML (definition) != 0;

        if (definitionLoaded)
            break;
    }

    if (! definitionLoaded)
    {
        XLogger::Xlog (XLogLevelError, "XLuaDriverContainer::XloadXML: Driver tag not found!");
        return false;
    }

    bool interfaceLoaded = false;

    for (auto* interface : element->getChildIterator())
    {
        if (! interface->getTagName().equalsIgnoreCase (C_interfaceElementName))
            continue;

        interfaceLoaded = XloadXMLAttribute (interface) && XloadContainerXML (interface);

        if (interfaceLoaded)
            break;
    }

    if (! interfaceLoaded)
    {
        XLogger::Xlog (XLogLevelError, "XLuaDriverContainer::XloadXML: Interface tag not found!");
        return false;
    }

    XpropagateChildModifiedState (false);
    return true;
}

bool XLuaDriverContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_driverElementName + ">\n")
        && driverDefinition.XupdateXML (stream)
        && XXMLUtility::XappendText (stream, "\n</" + C_driverElementName + ">\n")
        && XXMLUtility::XappendText (stream, "\n<" + C_interfaceElementName)
        && XNamedContainer::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_interfaceElementName + ">\n");
}

bool XLuaDriverContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XNamedContainer::XloadPropertyAttributes (list, flag1, flag2);

    for (int id : { 1, 3, 4, 5, 6, 7, 8, 9, 22 })
        list.XremovePropertyData ((QueltaPropertyID) id);

    list.XaddPropertyData ((QueltaPropertyID) C_availableUINamesProperty, true, availableUINames);
    return true;
}

void XLuaDriverContainer::xsetDefinitionText (juce::String& field, const juce::String& text)
{
    if (field == text)
        return;

    field = text;
    XpropagateParentModifiedState (true);
}

void XLuaDriverContainer::XsetDriverDescription (const juce::String& text)  { xsetDefinitionText (driverDefinition.description, text); }
void XLuaDriverContainer::XsetDriverVersion (const juce::String& text)      { xsetDefinitionText (driverDefinition.version, text); }
void XLuaDriverContainer::XsetDriverCat2 (const juce::String& text)         { xsetDefinitionText (driverDefinition.category2, text); }
void XLuaDriverContainer::XsetDriverAuthor (const juce::String& text)       { xsetDefinitionText (driverDefinition.author, text); }
