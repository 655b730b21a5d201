#include "model/project/XProjectScheduleContainer.h"
#include "model/project/XProjectListSorting.h"
#include "foundation/XXMLUtility.h"

const juce::String XProjectScheduleContainer::C_elementName { "SCHEDULER" };
const juce::String XProjectScheduleContainer::C_allowedChildElementNames[1] { "SCHEDULE_OBJECT" };

XProjectScheduleContainer::XProjectScheduleContainer()
{
    allowedChildElementNames = C_allowedChildElementNames;
    numAllowedChildElementNames = 1;
    containerKind = C_containerKind;
}

bool XProjectScheduleContainer::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                                     juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeSingleTable;

    // The factory builds the editor on this list and gives it its type, parent and no GUI
    // object; the editor layer registers the class.
    auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) C_editorObjectID, parent, static_cast<XBaseContainer*> (this));

    if (editor == nullptr)
        return false;

    editors.add (editor);
    return true;
}

bool XProjectScheduleContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XNamedContainer::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

void XProjectScheduleContainer::XfillScheduleList (juce::Array<XProjectScheduleComponent*>& list, bool sortByName)
{
    for (auto* child : children)
    {
        auto* entry = dynamic_cast<XProjectScheduleComponent*> (child);

        if (entry == nullptr)
            continue;

        if (sortByName)
            XProjectListSorting::XinsertSorted (list, entry, [] (const XProjectScheduleComponent* e) { return e->name; },
                                                [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });
        else
            XProjectListSorting::XinsertSorted (list, entry, [] (const XProjectScheduleComponent* e) { return e->startTime; },
                                                [] (juce::int64 a, juce::int64 b) { return a < b; });
    }
}
