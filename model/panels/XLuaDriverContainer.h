#pragma once

#include "model/core/containers/XNamedContainer.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"

/**
    The document of the Lua driver editor: one driver definition and, as children, the driver's
    interface pages (XControlPanelLuaContainer). Reads and writes the two parts of a driver file
    that belong to it: the definition wrapped in "DRIVER_DEF", and "LUA_INTERFACE_DEF" with the
    pages' "LUA_PANEL" elements.

    Message thread only.

    @see XControlPanelLuaContainer, XLuaDeviceDriverDefinition
*/
class XLuaDriverContainer : public XNamedContainer
{
public:
    XLuaDriverContainer();
    ~XLuaDriverContainer() override;

    /** The children, then the driver definition when target is a Lua driver container. */
    void XcontainerClone (XBaseContainer* target) override;

    /** The property form (220021), the script editor (220020), then one control panel editor
        (220008) per page; panel type 1. False when an editor could not be made. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    /** Adds an interface page named "Page 1"; false (logged) when the factory makes none. */
    bool XcreateDefaultChild() override;

    /** Loads from the element that encloses the fragment: the first loadable DEFINITION of
        the DRIVER_DEF elements, then the first loadable LUA_INTERFACE_DEF. False (logged) when
        either is missing; what was loaded stays. */
    bool XloadXML (juce::XmlElement* element) override;

    /** Writes the DRIVER_DEF and LUA_INTERFACE_DEF fragment; false at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The component type and "Available UI Names" (read-only). */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Each stores a changed text in the definition and marks the driver modified; an equal
        text (case counts) changes nothing. */
    void XsetDriverDescription (const juce::String& text);
    void XsetDriverVersion (const juce::String& text);
    void XsetDriverCat2 (const juce::String& text);
    void XsetDriverAuthor (const juce::String& text);

    XLuaDeviceDriverDefinition driverDefinition;
    juce::String availableUINames;

    static const juce::String C_driverElementName;
    static const juce::String C_definitionElementName;
    static const juce::String C_interfaceElementName;
    static const juce::String C_allowedChildElementNames[1];
    static constexpr int C_propertyFormObjectID = 220021;
    static constexpr int C_scriptEditorObjectID = 220020;
    static constexpr int C_panelEditorObjectID = 220008;
    static constexpr int C_panelObjectID = 130027;

private:
    void xsetDefinitionText (juce::String& field, const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XLuaDriverContainer)
};
