#include "model/panels/XProjectWebServerContainer.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"

const juce::String XProjectWebServerContainer::C_elementName { "WEB_SERVER" };
const juce::String XProjectWebServerContainer::C_allowedChildElementNames[1] { "WEB_PANEL" };

XProjectWebServerContainer::XProjectWebServerContainer()
{
    allowedChildElementNames = C_allowedChildElementNames;
    numAllowedChildElementNames = 1;
}

bool XProjectWebServerContainer::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                                      juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeMultiPage;
    const auto isPage = [] (XBaseObject* page) { return dynamic_cast<XControlPanelWebContainer*> (page) != nullptr; };
    return XControlPanelContainer::XcreatePageEditors (children, isPage, C_editorObjectID, parent, editors);
}

XBaseObject* XProjectWebServerContainer::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    const bool isPage = dynamic_cast<XControlPanelWebContainer*> (child) != nullptr;
    return XControlPanelContainer::XcreatePageEditor (children, child, isPage, C_editorObjectID, parent, "XProjectWebServerContainer");
}

bool XProjectWebServerContainer::XcreateDefaultChild()
{
    std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) C_panelObjectID, this, nullptr));

    if (dynamic_cast<XControlPanelWebContainer*> (made.get()) == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectWebServerContainer::XcreateDefaultChild: Error creating child web panel");
        return false;
    }

    XaddChild (made.release());
    return true;
}

bool XProjectWebServerContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XNamedContainer::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}
