#pragma once

/** Told of double-clicks, selections and drops in a tree of XTreeBranchItem and XTreeLeafItem.
    Message thread; the last added listener first. */
class XTreeItemListener
{
public:
    virtual ~XTreeItemListener() = default;

    virtual void XtreeItemDoubleClicked (void* item, int row, void* userData) = 0;
    virtual void XtreeItemSelected (int row, void* userData) = 0;
    virtual void XtreeDropped (int insertIndex, void* payload) = 0;
};
