#include "foundation/widgets/tree/XTreeBranchItem.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/widgets/tree/XDragAndDropData.h"

const float XTreeBranchItem::C_textHeight[C_numStyles] = { 0.9f, 0.8f, 0.8f, 0.7f };

juce::Colour XTreeBranchItem::C_textColour[C_numStyles] =
{
    juce::Colours::black, juce::Colours::black, juce::Colours::black, juce::Colours::black,
};

XTreeBranchItem::XTreeBranchItem (const juce::String& n, int style, bool drops)
    : name (n), styleIndex (style), acceptsDrops (drops)
{
}

XTreeBranchItem::~XTreeBranchItem() = default;

void XTreeBranchItem::XaddTreeItemListener (XTreeItemListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void XTreeBranchItem::XremoveTreeItemListener (XTreeItemListener* listener)
{
    listeners.remove (listener);
}

void XTreeBranchItem::paintItem (juce::Graphics& g, int width, int height)
{
    const auto style = xstyle();
    g.setColour (C_textColour[style]);
    g.setFont ((float) height * C_textHeight[style] * XLookAndFeel::C_fontScaleFactor);
    g.drawText (name, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
}

bool XTreeBranchItem::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    if (! acceptsDrops)
        return false;

    auto* data = XDragAndDropData::XfromDescription (details.description);
    return data != nullptr && data->type == XDragAndDropTypePageItem;
}

void XTreeBranchItem::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex)
{
    if (! isInterestedInDragSource (details))
        return;

    auto* payload = XDragAndDropData::XfromDescription (details.description)->payload;

    if (payload != nullptr)
        listeners.call ([insertIndex, payload] (XTreeItemListener& l) { l.XtreeDropped (insertIndex, payload); });
}
