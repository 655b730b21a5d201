#include "model/controls/text/XControlCTLTextEditorComponent.h"
#include "foundation/XLogger.h"

const juce::String XControlCTLTextEditorComponent::C_supportLoadFromFileTag (" LOAD_FILE=\"");

void XControlCTLTextEditorComponent::XobjectInitialize()
{
    loadFromFile = true;
    XControlBaseComponent::XobjectInitialize();
}

void XControlCTLTextEditorComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);
    auto* editor = dynamic_cast<XControlCTLTextEditorComponent*> (target);

    if (editor == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlCTLTextEditorComponent::XobjectClone: Invalid object type!");
        return;
    }

    editor->loadFromFile = loadFromFile;
}

bool XControlCTLTextEditorComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element != nullptr)
        loadFromFile = xreadFlag (*element, C_supportLoadFromFileTag);

    return true;
}

bool XControlCTLTextEditorComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && (! loadFromFile || xwriteTag (stream, C_supportLoadFromFileTag, "TRUE"));
}
