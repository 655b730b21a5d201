#pragma once

#include "editors/tables/XEditorListResizedListener.h"
#include "foundation/widgets/table/XBaseTableScreen.h"

class XBaseContainer;
class XProjectContainer;

/**
    What the project's list tables (3rd-party control entries, schedules) share: a help text,
    two sort buttons of which the grey one is the active sort, the list box below them, the
    row look, and the height rule: 110 pixels plus 22 a row, told to the resize listeners on
    every refresh.

    Message thread only.

    @see XSM3rdPartyControlTable, XSchedulerTable
*/
class XEditorListTable : public XBaseTableScreen,
                         public juce::Button::Listener
{
public:
    /** width: the table's fixed width; the info label is labelHeight high. */
    XEditorListTable (int width, int labelHeight, int otherSortLabel);
    ~XEditorListTable() override;

    /** Rebuilds the rows (xfillRows), sizes the table and tells the resize listeners. */
    void XupdateScreen();

    void XaddResizeListener (XEditorListResizedListener* listener)      { resizeListeners.addIfNotAlreadyThere (listener); }
    void XremoveResizeListener (XEditorListResizedListener* listener)   { resizeListeners.removeFirstMatchingValue (listener); }

    /** The table's height for that many rows. */
    static int XgetTableHeight (int rows) noexcept   { return rows * C_rowHeight + C_headHeight; }

    /** The project that holds the object, following parent links; null when there is none. */
    static XProjectContainer* XfindProject (XBaseContainer* container);

    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void buttonClicked (juce::Button*) override;

    juce::Label infoLabel;
    juce::TableListBox tableListBox;
    juce::TextButton sortByNameButton;
    juce::TextButton sortByOtherButton;
    bool sortByName = true;

    const int tableWidth;

    static constexpr int C_rowHeight = 22;
    static constexpr int C_headHeight = 110;
    static constexpr int C_listTop = 80;

protected:
    /** Refills the rows in the current sort order; answers their number. */
    virtual int xfillRows() = 0;

    /** Adds a column with the flags every list column has. */
    void xaddColumn (const juce::String& heading, int id, int width, int minimum, int maximum = -1);

    juce::Array<XEditorListResizedListener*> resizeListeners;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XEditorListTable)
};

//==============================================================================
/**
    A list table over the entries of one list container: keeps the container, its project and
    the rows in the current sort order. Each list says how its container fills the rows.

    Entry: the class of a row's entry; Container: the list container.

    Message thread only.
*/
template <class Entry, class Container>
class XEditorEntryTable : public XEditorListTable
{
public:
    using XEditorListTable::XEditorListTable;

    /** Shows the list of that project (both may be null: the table stays empty). */
    void XsetContainer (Container* container, XProjectContainer* projectIn)
    {
        listContainer = container;
        project = projectIn;
        XupdateScreen();
    }

    const juce::Array<Entry*>& XgetRows() const noexcept     { return rows; }
    int getNumRows() override                                 { return rows.size(); }

    Container* listContainer = nullptr;
    XProjectContainer* project = nullptr;

protected:
    /** Fills the rows from the container, by name or in the list's other order. */
    virtual void xfillFrom (Container& container, juce::Array<Entry*>& rowsOut, bool byName) = 0;

    int xfillRows() override
    {
        rows.clear();

        if (listContainer != nullptr)
            xfillFrom (*listContainer, rows, sortByName);

        return rows.size();
    }

    /** The entry of a row; null for a row out of range. */
    Entry* xrow (int row) const
    {
        return juce::isPositiveAndBelow (row, rows.size()) ? rows.getUnchecked (row) : nullptr;
    }

    juce::Array<Entry*> rows;
};
