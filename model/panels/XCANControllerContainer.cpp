#include "model/panels/XCANControllerContainer.h"
#include "model/panels/XControlPanelCANContainer.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"

const juce::String XCANControllerContainer::C_elementName { "CAN_CONTROLLER" };
const juce::String XCANControllerContainer::C_allowedChildElementNames[1] { "CAN_PANEL" };

const XCANControllerContainer::XPanelTemplate XCANControllerContainer::C_panelTemplates[3] {
    { "4 Buttons 1 Knob", "CAN_B4D1_xml" },
    { "4 Buttons", "CAN_B4_xml" },
    { "1 Knob", "CAN_D1_xml" }
};

XCANControllerContainer::XCANControllerContainer()
{
    allowedChildElementNames = C_allowedChildElementNames;
    numAllowedChildElementNames = 1;
}

bool XCANControllerContainer::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                                   juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeMultiPage;
    const auto isPage = [] (XBaseObject* page) { return dynamic_cast<XControlPanelCANContainer*> (page) != nullptr; };
    return XControlPanelContainer::XcreatePageEditors (children, isPage, C_editorObjectID, parent, editors);
}

XBaseObject* XCANControllerContainer::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    const bool isPage = dynamic_cast<XControlPanelCANContainer*> (child) != nullptr;
    return XControlPanelContainer::XcreatePageEditor (children, child, isPage, C_editorObjectID, parent, "XCANControllerContainer");
}

bool XCANControllerContainer::XcreateDefaultChild()
{
    XLogger::Xlog (XLogLevelError, "XCANControllerContainer::XcreateDefaultChild: CAN Controller does not support create default child");
    return false;
}

bool XCANControllerContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XNamedContainer::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

XControlPanelCANContainer* XCANControllerContainer::XcreateSpecificChild (const juce::String& resourceName,
                                                                          const juce::String& panelName, juce::uint8 busID)
{
    auto fail = [&]() -> XControlPanelCANContainer*
    {
        XLogger::Xlog (XLogLevelError, "XCANControllerContainer::XcreateSpecificChild: Error creating child web panel :" + resourceName
                                       + " ID :" + juce::String ((int) busID));
        return nullptr;
    };

    if (busID > C_maxBusID)
        return fail();

    std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) C_panelObjectID, this, nullptr));
    auto* panel = dynamic_cast<XControlPanelCANContainer*> (made.get());

    if (panel == nullptr || ! panel->XloadContainerXMLFromResource (resourceName.toRawUTF8()))
        return fail();

    panel->XsetName (panelName);
    panel->XsetCANBusID (busID);
    panel->resourceName = resourceName;
    XaddChild (made.release());
    return panel;
}
