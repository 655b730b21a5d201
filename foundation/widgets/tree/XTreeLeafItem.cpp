#include "foundation/widgets/tree/XTreeLeafItem.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XTooltips.h"
#include "foundation/widgets/tree/XDragAndDropData.h"

XTreeLeafItem::XTreeLeafItem() = default;

XTreeLeafItem::~XTreeLeafItem() = default;

void XTreeLeafItem::XaddTreeItemListener (XTreeItemListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void XTreeLeafItem::XremoveTreeItemListener (XTreeItemListener* listener)
{
    listeners.remove (listener);
}

void XTreeLeafItem::paintItem (juce::Graphics& g, int width, int height)
{
    if (isSelected())
        g.fillAll (juce::Colour (0x4C0000FF));

    g.setColour (enabled ? enabledTextColour : disabledTextColour);
    g.setFont ((float) height * 0.7f * XLookAndFeel::C_fontScaleFactor);
    g.drawText (name, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void XTreeLeafItem::itemSelectionChanged (bool isNowSelected)
{
    if (! isNowSelected)
        return;

    const auto row = getRowNumberInTree();
    auto* data = userData;
    listeners.call ([row, data] (XTreeItemListener& l) { l.XtreeItemSelected (row, data); });
}

void XTreeLeafItem::itemDoubleClicked (const juce::MouseEvent&)
{
    if (! doubleClickAllowed)
        return;

    const auto row = getRowNumberInTree();
    auto* data = userData;
    listeners.call ([this, row, data] (XTreeItemListener& l) { l.XtreeItemDoubleClicked (this, row, data); });
}

juce::String XTreeLeafItem::getTooltip()
{
    return XTooltips::XgetText (tooltipTextID);
}

juce::var XTreeLeafItem::getDragSourceDescription()
{
    // The repeat keeps the tree scrolling while the drag rests near its edge.
    juce::Desktop::getInstance().beginDragAutoRepeat (50);
    return juce::var (new XDragAndDropData (enabled ? dragType : 0, userData));
}
