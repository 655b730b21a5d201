#include <gtest/gtest.h>

#include "../LookAndFeelTestSupport.h"
#include "foundation/widgets/label/XRotatableLabel.h"
#include "foundation/widgets/label/XRotatableLabelList.h"

TEST (RotatableLabel, OrientationTurnsTheLabelOnResize)
{
    struct Case { int orientation; juce::Point<float> from, to; };
    const Case cases[] = {
        { 1, { 0, 0 }, { 0, 100 } },
        { 1, { 100, 0 }, { 0, 0 } },
        { 2, { 0, 0 }, { 100, 20 } },
        { 3, { 0, 0 }, { 100, 0 } },
        { 3, { 0, 20 }, { 80, 0 } },
    };

    for (auto& c : cases)
    {
        XRotatableLabel label;
        label.orientation = c.orientation;
        label.setSize (100, 20);
        auto mapped = c.from.transformedBy (label.getTransform());
        EXPECT_NEAR (mapped.x, c.to.x, 1e-4) << c.orientation;
        EXPECT_NEAR (mapped.y, c.to.y, 1e-4) << c.orientation;
    }

    // A quarter turn makes a 100 x 20 label a 20 x 100 strip in its parent.
    XRotatableLabel label;
    label.orientation = 1;
    label.setSize (100, 20);
    EXPECT_EQ (label.getBoundsInParent(), juce::Rectangle<int> (0, 0, 20, 100));

    // Orientation 0 leaves whatever transform is there.
    label.orientation = 0;
    label.setSize (90, 20);
    EXPECT_FALSE (label.getTransform().isIdentity());
}

TEST (RotatableLabel, AlignmentValuesMapToJustifications)
{
    EXPECT_EQ (XRotatableLabel::XgetJustification (0), juce::Justification (juce::Justification::horizontallyCentred));
    EXPECT_EQ (XRotatableLabel::XgetJustification (1), juce::Justification (juce::Justification::left));
    EXPECT_EQ (XRotatableLabel::XgetJustification (7), juce::Justification (juce::Justification::right));
}

TEST (RotatableLabelList, CellsLeaveAMarginAndAGapAndSecondTextsReplaceNames)
{
    const juce::String names[] = { "Ch1", "Ch2", "Ch3" };
    const juce::String labels[] = { "Lead", {}, "Bass" };
    const auto background = juce::Colours::red;

    XRotatableLabelList list (background, juce::Colours::black);
    list.setSize (100, 60);
    list.itemHeight = 13;

    auto render = [&list] { return HVLookAndFeelTest::XrenderImage (100, 60, [&list] (juce::Graphics& g) { list.paint (g); }); };

    // Nothing at all without names or items: the parent shows through.
    list.numItems = 3;
    auto empty = render();
    EXPECT_EQ (empty.getPixelAt (50, 5).getAlpha(), 0);

    list.itemNames = names;
    list.itemLabels = labels;
    EXPECT_EQ (list.XgetItemText (0), "Lead");
    EXPECT_EQ (list.XgetItemText (1), "Ch2");

    auto image = render();

    for (int i = 0; i < 3; ++i)
    {
        const auto top = i * 13;
        EXPECT_EQ (image.getPixelAt (1, top + 1), background) << "cell " << i;
        EXPECT_EQ (image.getPixelAt (0, top + 1).getAlpha(), 0) << "left margin " << i;
        EXPECT_EQ (image.getPixelAt (99, top + 1).getAlpha(), 0) << "right margin " << i;
        EXPECT_EQ (image.getPixelAt (1, top + 12).getAlpha(), 0) << "gap under cell " << i;
    }

    EXPECT_EQ (image.getPixelAt (1, 40).getAlpha(), 0) << "nothing below the last cell";

    list.itemLabels = nullptr;
    EXPECT_EQ (list.XgetItemText (0), "Ch1");
}
