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
    bool okay = true;

    for (auto* child : children)
    {
        if (child == nullptr)
            break;

        if (auto* panel = dynamic_cast<XControlPanelWebContainer*> (child))
        {
            if (auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) C_editorObjectID, parent, static_cast<XBaseContainer*> (panel)))
                editors.add (editor);
            else
                okay = false;
        }
    }

    return okay;
}

XBaseObject* XProjectWebServerContainer::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    auto* panel = dynamic_cast<XControlPanelWebContainer*> (child);

    if (panel == nullptr || ! children.contains (child))
    {
        XLogger::Xlog (XLogLevelError, "XProjectWebServerContainer->XcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    return XBaseObject::XcreateObject ((QueltaObjectID) C_editorObjectID, parent, static_cast<XBaseContainer*> (panel));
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
