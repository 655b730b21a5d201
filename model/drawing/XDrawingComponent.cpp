#include "model/drawing/XDrawingComponent.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XXMLUtility.h"

bool XDrawingComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XXMLUtility::XappendText (stream, "\n<COMPONENT"))
        return false;

    if (! XBaseObject::XupdateXML (stream, false, flag2, flag3))
        return false;

    if (XholdsChildren())
        if (auto* container = dynamic_cast<XBaseContainer*> (this))
            if (! container->XupdateContainerXML (stream, flag1, flag2, flag3))
                return false;

    return XXMLUtility::XappendText (stream, "\n</COMPONENT>");
}

bool XDrawingComponent::XgetDXFBoxAppearance (juce::uint32&, juce::String&, int&)
{
    return false;
}

juce::String XDrawingComponent::xnameOf (const juce::String& tag)
{
    return tag.trimStart().upToFirstOccurrenceOf ("=", false, false);
}

bool XDrawingComponent::xwriteFlag (juce::OutputStream* stream, const juce::String& tag, bool flag)
{
    return ! flag || xwriteAttribute (stream, tag, "TRUE");
}

bool XDrawingComponent::xwriteText (juce::OutputStream* stream, const juce::String& tag, const juce::String& text)
{
    return text.isEmpty() || xwriteAttribute (stream, tag, XXMLUtility::XconvertTextForXML (text));
}

void XDrawingComponent::xofferLineThicknesses (XPropertyDataList& list, QueltaPropertyID id)
{
    juce::StringArray texts;
    juce::Array<int> values;

    for (int thickness = 1; thickness <= 10; ++thickness)
    {
        texts.add (juce::String (thickness));
        values.add (thickness);
    }

    list.XsetPropertyOptions (id, texts, values);
}
