#pragma once

#include "editors/base/XBaseEditor.h"
#include "editors/tables/XEditorListTable.h"
#include "foundation/XLogger.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/components/XDragableComponent.h"
#include "model/definitions/XComponentDefinitions.h"

/**
    What the editors of the project's lists (3rd-party control entries, schedules) share. The
    entries have no canvas objects: the table is the whole view, on the editor colour. The
    container is as high as the table and at least minimumHeight. Drags of one type are taken
    while editing; a panel control or drawing item without a control definition, or with one
    only Devozi panels take, is refused without a message.

    Table: the list's XEditorListTable (XsetContainer (Container*, XProjectContainer*), C_width);
    Container: the list container it shows.

    Message thread only.

    @see XSM3rdPartyControlEditor, XSchedulerEditor
*/
template <class Table, class Container>
class XEditorListEditor : public XBaseEditor,
                          public XEditorListResizedListener
{
public:
    ~XEditorListEditor() override
    {
        table.XremoveResizeListener (this);
    }

    /** Adds the entry to the container, then sizes the container and the table to the new
        number of entries. False, and nothing added, for a refused object (see above) or when
        the entry or the container is missing (logged). */
    bool XdropOrPasteComponentToContainer (XSizableComponent* component) override
    {
        if (component == nullptr || dataContainer == nullptr)
        {
            XLogger::Xlog (XLogLevelError, editorName + "::XdropOrPasteComponentToContainer: Null object or container");
            return false;
        }

        auto* list = dynamic_cast<Container*> (dataContainer);

        if (list != nullptr && dynamic_cast<XDragableComponent*> (component) != nullptr)
        {
            auto* definition = dynamic_cast<XControlDefinition*> (component->definition);

            if (definition == nullptr || definition->devoziOnly)
                return false;
        }

        dataContainer->XaddChild (component);

        if (list != nullptr)
            xfitList (*list);

        table.XupdateScreen();
        return true;
    }

    bool isInterestedInDragSource (const SourceDetails& details) override   { return xcanDrop (details); }
    void itemDragExit (const SourceDetails&) override {}

    void XlistResized (int width, int height) override
    {
        if (auto* list = dynamic_cast<Container*> (dataContainer))
        {
            list->XsetContainerSize (width, juce::jmax (height, minimumHeight));
            table.setBounds (0, 0, width, height);
        }
    }

    int minimumHeight = 400;
    Table table;

protected:
    /** name: the editor's class name, for its log lines. */
    XEditorListEditor (XBaseContainer* container, XDragAndDropType acceptedDragType, const juce::String& name)
        : XBaseEditor (container), acceptedType (acceptedDragType), editorName (name)
    {
        auto* list = dynamic_cast<Container*> (container);
        auto* owner = list != nullptr ? XEditorListTable::XfindProject (container) : nullptr;

        if (owner != nullptr)
        {
            addAndMakeVisible (table);
            table.XaddResizeListener (this);
            table.XsetContainer (list, owner);
        }

        showTileBackground = false;
        useBackgroundColour = true;
        backgroundColour = XGUIConstant::C_editorColour.getARGB();

        if (list != nullptr)
            xfitList (*list);
    }

    /** Whether a drag may drop here: editing, drops on, and a drag of the accepted type. */
    bool xcanDrop (const SourceDetails& details) const
    {
        if (! editing || ! supportDragAndDrop)
            return false;

        auto* data = XDragAndDropData::XfromDescription (details.description);
        return data != nullptr && data->type == acceptedType;
    }

    /** The table as high as the list's entries need, the container at least minimumHeight. */
    void xfitList (Container& list)
    {
        const auto height = XEditorListTable::XgetTableHeight (list.XgetChildren().size());
        list.XsetContainerSize (Table::C_width, juce::jmax (height, minimumHeight));
        table.setBounds (0, 0, Table::C_width, height);
    }

private:
    const XDragAndDropType acceptedType;
    const juce::String editorName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XEditorListEditor)
};
