#include "foundation/widgets/label/XRotatableLabelList.h"

XRotatableLabelList::XRotatableLabelList (juce::Colour background, juce::Colour textCol)
    : XRotatableLabel (background, textCol)
{
}

XRotatableLabelList::~XRotatableLabelList() = default;

const juce::String& XRotatableLabelList::XgetItemText (int index) const noexcept
{
    if (itemLabels != nullptr && itemLabels[index].isNotEmpty())
        return itemLabels[index];

    return itemNames[index];
}

void XRotatableLabelList::paint (juce::Graphics& g)
{
    if (itemNames == nullptr || numItems < 1)
        return;

    const auto w = getWidth();
    g.setColour (backgroundColour);

    for (int i = 0; i < numItems; ++i)
        g.fillRect (1, i * itemHeight, w - 2, itemHeight - 1);

    g.setFont (g.getCurrentFont().withHeight ((float) itemHeight));
    g.setColour (textColour);

    for (int i = 0; i < numItems; ++i)
        g.drawText (XgetItemText (i), 5, i * itemHeight, w - 10, itemHeight, XgetJustification (textAlignment), true);
}
