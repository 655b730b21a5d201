#include <gtest/gtest.h>

#include "model/core/components/XDragableComponent.h"
#include "model/support/XLogCapture.h"
#include "model/support/XModelTestSupport.h"

namespace
{
    constexpr auto C_someType = static_cast<QueltaObjectID> (200100);

    std::unique_ptr<XDragableComponent> makeItem()
    {
        auto item = std::make_unique<XDragableComponent>();
        item->objectID = C_someType;
        item->XobjectInitialize();
        return item;
    }

    /** The attributes this class adds: everything after the sizable component's. */
    std::string ownAttributes (XExpandableComponent& item)
    {
        juce::MemoryOutputStream all, base;
        EXPECT_TRUE (item.XupdateXMLAttribute (&all, false, false));
        EXPECT_TRUE (item.XSizableComponent::XupdateXMLAttribute (&base, false, false));
        return HVTest::XwrittenBytes (all).substr (base.getDataSize());
    }

    std::unique_ptr<XDragableComponent> reload (XExpandableComponent& item)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (item.XupdateXMLAttribute (&stream, false, false));
        auto element = HVTest::XparseElement ("<COMPONENT" + HVTest::XwrittenBytes (stream) + "/>");
        auto copy = makeItem();
        EXPECT_TRUE (copy->XloadXML (element.get()));
        return copy;
    }
}

TEST (ExpandableXML, WritesOnlyWhatDiffersFromTheDefaults)
{
    auto item = makeItem();
    EXPECT_EQ (ownAttributes (*item), "");

    struct Case
    {
        std::function<void (XExpandableComponent&)> set;
        const char* expected;
    };

    const Case cases[] = {
        { [] (XExpandableComponent& i) { i.perChCard = true; }, " PER_CARD=\"TRUE\"" },
        { [] (XExpandableComponent& i) { i.perChFreq = true; }, " PER_FREQUENCY=\"TRUE\" CHANNEL_DIRECTION=\"Horizontal\"" },
        { [] (XExpandableComponent& i) { i.perChInput = true; i.perChDirVertical = true; i.multiYOffset = 4; },
          " PER_INPUT=\"TRUE\" CHANNEL_DIRECTION=\"Vertical\" MULTI_Y_OFFSET=\"4\"" },
        { [] (XExpandableComponent& i) { i.perChDirVertical = true; }, "" },
        { [] (XExpandableComponent& i) { i.dynMaxOffset = -2; i.multiXOffset = -15; },
          " DYN_MAX_OFFSET=\"-2\" MULTI_X_OFFSET=\"-15\"" },
        { [] (XExpandableComponent& i)
          {
              i.dynInputMax = i.dynOutputMax = i.dynFreqMax = i.dynInputLabel = i.dynOutputLabel = true;
              i.perChOutput = true;
          },
          " DYN_INPUT_MAX=\"TRUE\" DYN_OUTPUT_MAX=\"TRUE\" DYN_FREQ_MAX=\"TRUE\" DYN_INPUT_LABEL=\"TRUE\""
          " DYN_OUTPUT_LABEL=\"TRUE\" PER_OUTPUT=\"TRUE\" CHANNEL_DIRECTION=\"Horizontal\"" },
    };

    for (const auto& c : cases)
    {
        auto fresh = makeItem();
        c.set (*fresh);
        EXPECT_EQ (ownAttributes (*fresh), c.expected);
    }
}

TEST (ExpandableXML, DynamicNamesAreWrittenEscapedWithGapsAndUpTo256)
{
    auto item = makeItem();
    item->dynDisplayNames.add ("Low & \"Mid\"");

    EXPECT_EQ (ownAttributes (*item), "") << "names without the flag are not written";

    item->hasDynName = true;

    for (int i = 1; i < 301; ++i)
        item->dynDisplayNames.add (i == 5 ? "Five" : (i == 300 ? "Three hundred" : ""));

    EXPECT_EQ (ownAttributes (*item),
               " HAS_DYN_NAME=\"TRUE\" DYN_NAME_0=\"Low &amp; &quot;Mid&quot;\" DYN_NAME_5=\"Five\"");

    auto copy = reload (*item);
    EXPECT_TRUE (copy->hasDynName);
    ASSERT_EQ (copy->dynDisplayNames.size(), XExpandableComponent::C_numDynDisplayNames);
    EXPECT_EQ (copy->dynDisplayNames[0], "Low & \"Mid\"");
    EXPECT_EQ (copy->dynDisplayNames[5], "Five");
    EXPECT_EQ (copy->dynDisplayNames[6], "");
}

TEST (ExpandableXML, ReadingSetsEveryFieldAndStartsTheNameListAfresh)
{
    auto item = makeItem();
    item->multiXOffset = 99;
    item->perChInput = true;
    item->dynDisplayNames.add ("stale");

    auto element = juce::parseXML ("<COMPONENT HAS_DYN_NAME=\"TRUE\" DYN_NAME_2=\"Two\" PER_OUTPUT=\"true\""
                                   " PER_FREQUENCY=\"TRUE\" CHANNEL_DIRECTION=\"vertical\" DYN_MAX_OFFSET=\" -3x\"/>");
    ASSERT_TRUE (item->XloadXML (element.get()));
    EXPECT_EQ (item->multiXOffset, 0) << "an absent attribute resets its field";
    EXPECT_FALSE (item->perChInput);
    EXPECT_FALSE (item->perChOutput) << "only the exact text TRUE sets a flag";
    EXPECT_TRUE (item->perChFreq);
    EXPECT_FALSE (item->perChDirVertical) << "direction in small letters reads as horizontal";
    EXPECT_EQ (item->dynMaxOffset, -3);
    ASSERT_EQ (item->dynDisplayNames.size(), 257);
    EXPECT_EQ (item->dynDisplayNames[0], "");
    EXPECT_EQ (item->dynDisplayNames[2], "Two");

    // A second read into the same object does not append a second list.
    ASSERT_TRUE (item->XloadXML (element.get()));
    EXPECT_EQ (item->dynDisplayNames.size(), 257);

    // Reading an element without names leaves no stale names behind.
    auto plain = juce::parseXML ("<COMPONENT/>");
    ASSERT_TRUE (item->XloadXML (plain.get()));
    EXPECT_FALSE (item->hasDynName);
    EXPECT_EQ (item->dynDisplayNames.size(), 0);
}

TEST (ExpandableXML, FlagOnlyElementGives257EmptyNamesAndWritesNone)
{
    auto item = makeItem();
    auto element = juce::parseXML ("<COMPONENT HAS_DYN_NAME=\"TRUE\"/>");
    ASSERT_TRUE (item->XloadXML (element.get()));
    EXPECT_EQ (item->dynDisplayNames.size(), 257);
    EXPECT_EQ (ownAttributes (*item), " HAS_DYN_NAME=\"TRUE\"");
}

TEST (ExpandableXML, AllFieldsRoundTrip)
{
    auto item = makeItem();
    item->dynMaxOffset = -1;
    item->dynOutputMax = true;
    item->dynOutputLabel = true;
    item->perChInput = true;
    item->perChOutput = true;
    item->perChDirVertical = true;
    item->multiXOffset = 5;
    item->multiYOffset = -6;

    auto copy = reload (*item);
    EXPECT_EQ (copy->dynMaxOffset, -1);
    EXPECT_TRUE (copy->dynOutputMax);
    EXPECT_TRUE (copy->dynOutputLabel);
    EXPECT_FALSE (copy->dynInputMax);
    EXPECT_TRUE (copy->perChInput);
    EXPECT_TRUE (copy->perChOutput);
    EXPECT_TRUE (copy->perChDirVertical);
    EXPECT_EQ (copy->multiXOffset, 5);
    EXPECT_EQ (copy->multiYOffset, -6);
}

TEST (ExpandableXML, StopsAtTheFirstFailedWrite)
{
    auto item = makeItem();
    item->perChCard = true;
    item->multiXOffset = 3;

    juce::MemoryOutputStream base;
    item->XSizableComponent::XupdateXMLAttribute (&base, false, false);
    const int baseWrites = 6;   // DEF_ID, WIDTH, HEIGHT and the three colours

    HVTest::XFailingOutputStream stream (baseWrites);
    EXPECT_FALSE (item->XupdateXMLAttribute (&stream, false, false));
    EXPECT_EQ (stream.XgetWritten(), HVTest::XwrittenBytes (base));
    EXPECT_EQ (stream.attempts, baseWrites + 1);
}

TEST (ExpandableClone, CopiesEverythingButTheExpansionMark)
{
    auto source = makeItem();
    source->expandedCopy = true;
    source->hasDynName = true;
    source->dynDisplayNames.add ("A");
    source->perChFreq = true;
    source->dynFreqMax = true;
    source->dynMaxOffset = 2;
    source->multiXOffset = 7;
    source->x = 40;

    auto target = makeItem();
    target->dynDisplayNames.add ("old");
    source->XobjectClone (target.get(), true);
    EXPECT_FALSE (target->expandedCopy);
    EXPECT_TRUE (target->hasDynName);
    EXPECT_EQ (target->dynDisplayNames, juce::StringArray ("A"));
    EXPECT_TRUE (target->perChFreq);
    EXPECT_TRUE (target->dynFreqMax);
    EXPECT_EQ (target->dynMaxOffset, 2);
    EXPECT_EQ (target->multiXOffset, 7);
    EXPECT_EQ (target->x, 40);

    HVTest::XLogCapture log ("expandableclone");
    XSizableComponent notExpandable;
    notExpandable.XobjectInitialize();
    source->XobjectClone (&notExpandable, true);
    EXPECT_EQ (notExpandable.x, 40) << "the sizable part is still cloned";
    EXPECT_TRUE (log.XcontainsLine ("XExpandableComponent::XobjectClone: Invalid object type!"));

    source->XobjectClone (nullptr, true);
    EXPECT_EQ (log.Xcount ("XExpandableComponent::XobjectClone: Invalid object type!"), 2);
}

TEST (ExpandableNames, CloneAndClearTheDynamicNames)
{
    auto source = makeItem();
    source->hasDynName = true;
    source->dynDisplayNames.addArray ({ "In 1", "In 2" });
    source->perChInput = true;

    auto target = makeItem();
    source->XcloneDynamicDisplayNames (target.get());
    EXPECT_TRUE (target->hasDynName);
    EXPECT_EQ (target->dynDisplayNames.size(), 2);
    EXPECT_FALSE (target->perChInput) << "only the names travel";

    HVTest::XLogCapture log ("dynnames");
    XSizableComponent other;
    source->XcloneDynamicDisplayNames (&other);
    source->XcloneDynamicDisplayNames (nullptr);
    EXPECT_EQ (log.Xcount ("XExpandableComponent::XcloneDynamicDisplayNames: Invalid object type!"), 2);

    target->XclearDynamicDisplayNames();
    EXPECT_FALSE (target->hasDynName);
    EXPECT_TRUE (target->dynDisplayNames.isEmpty());
}

TEST (ExpandableInitialise, ResetsEveryField)
{
    auto item = makeItem();
    item->hasDynName = item->expandedCopy = item->perChCard = item->dynInputLabel = true;
    item->dynMaxOffset = item->multiXOffset = item->multiYOffset = 3;
    item->dynDisplayNames.add ("x");
    item->XobjectInitialize();
    EXPECT_FALSE (item->hasDynName || item->expandedCopy || item->perChCard || item->dynInputLabel);
    EXPECT_EQ (item->dynMaxOffset + item->multiXOffset + item->multiYOffset, 0);
    EXPECT_TRUE (item->dynDisplayNames.isEmpty());
    EXPECT_EQ (item->width, 10) << "then the sizable initialisation";
}
