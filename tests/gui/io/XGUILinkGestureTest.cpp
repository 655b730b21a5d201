#include "gui/support/XCanvasFixture.h"

#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/core/QueltaPropertyID.h"

using namespace HVTest;

namespace
{
    /** A wire view with the given geometry and no host (its path is not drawn). */
    std::unique_ptr<XGUILink> xwire (juce::Point<int> start, juce::Point<int> end, std::initializer_list<juce::Point<int>> corners)
    {
        auto wire = std::make_unique<XGUILink> (nullptr);
        wire->XobjectInitialize();
        wire->startX = start.x; wire->startY = start.y;
        wire->endX = end.x;     wire->endY = end.y;
        int i = 0;

        for (auto c : corners)
        {
            wire->cornerX[(size_t) i] = c.x;
            wire->cornerY[(size_t) i] = c.y;
            ++i;
        }

        wire->cornerCount = i;
        wire->routeKind = XGUILink::XkindForCorners (i);
        return wire;
    }

    juce::String xcorners (const XGUILink& wire)
    {
        juce::StringArray parts;

        for (int i = 0; i < wire.cornerCount; ++i)
            parts.add ("(" + juce::String (wire.cornerX[(size_t) i]) + "," + juce::String (wire.cornerY[(size_t) i]) + ")");

        return parts.joinIntoString (" ");
    }

    juce::String xmenu (XGUILink& wire)
    {
        juce::PopupMenu menu;
        wire.XpreparePopup (&menu);
        juce::StringArray parts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            parts.add (it.getItem().isSeparator ? juce::String ("|") : juce::String (it.getItem().itemID));

        return parts.joinIntoString (" ");
    }

    struct XWireTags : public XCanvasFixture
    {
        /** Block a with two outputs wired to two inputs of b, and c with one output wired to d. */
        void SetUp() override
        {
            XCanvasFixture::SetUp();
            a = &xaddBlock (0, 0, 0, 2);
            b = &xaddBlock (400, 0, 2, 0);
            c = &xaddBlock (0, 300, 0, 1);
            d = &xaddBlock (400, 300, 1, 0);
            xshow();
            ASSERT_TRUE (xdrag ({ &xout (*a, 0) }, xin (*b, 0)));
            ASSERT_TRUE (xdrag ({ &xout (*a, 0) }, xin (*b, 1)));
            ASSERT_TRUE (xdrag ({ &xout (*c, 0) }, xin (*d, 0)));
            first = xwireOf (xlinkAt (*a, 0, 0));
            second = xwireOf (xlinkAt (*a, 0, 1));
            other = xwireOf (xlinkAt (*c, 0));
            ASSERT_TRUE (first != nullptr && second != nullptr && other != nullptr);
        }

        XConnectivityComponent *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
        XGUILink *first = nullptr, *second = nullptr, *other = nullptr;
    };
}

//==============================================================================
TEST (XWireGeometry, SplittingSegments)
{
    struct Row
    {
        const char* what;
        std::unique_ptr<XGUILink> wire;
        juce::Point<int> press, to;
        bool made;
        const char* corners;
        int selectedCorner;
        int kind;
    };

    Row rows[] = {
        { "straight", xwire ({ 50, 50 }, { 200, 50 }, {}), { 100, 50 }, { 140, 90 }, true,
          "(100,50) (100,90) (140,90) (140,50)", 2, 3 },
        { "first segment of two corners", xwire ({ 50, 50 }, { 300, 150 }, { { 200, 50 }, { 200, 150 } }), { 100, 50 }, { 140, 90 }, true,
          "(100,50) (100,90) (200,90) (200,150)", 1, 3 },
        { "last segment", xwire ({ 50, 50 }, { 300, 150 }, { { 200, 50 }, { 200, 150 } }), { 250, 150 }, { 290, 120 }, true,
          "(200,50) (200,120) (250,120) (250,150)", 2, 3 },
        { "vertical middle segment", xwire ({ 50, 50 }, { 300, 150 }, { { 200, 50 }, { 200, 150 } }), { 200, 100 }, { 230, 130 }, true,
          "(200,50) (200,100) (230,100) (230,150)", 2, 3 },
        { "six corners", xwire ({ 0, 0 }, { 300, 60 }, { { 50, 0 }, { 50, 20 }, { 100, 20 }, { 100, 40 }, { 150, 40 }, { 150, 60 } }),
          { 120, 60 }, { 120, 90 }, false, "(50,0) (50,20) (100,20) (100,40) (150,40) (150,60)", -1, 4 },
        { "off the wire", xwire ({ 50, 50 }, { 200, 50 }, {}), { 100, 60 }, { 140, 90 }, false, "", -1, 1 },
    };

    for (auto& row : rows)
    {
        EXPECT_EQ (row.wire->xsplitLink (row.press.x, row.press.y, row.to.x, row.to.y), row.made) << row.what;
        EXPECT_EQ (xcorners (*row.wire), row.corners) << row.what;
        EXPECT_EQ (row.wire->routeKind, row.kind) << row.what;

        if (row.selectedCorner >= 0)
            for (int i = 0; i < row.wire->cornerCount; ++i)
                EXPECT_EQ (row.wire->cornerSelected[(size_t) i], i == row.selectedCorner) << row.what << " corner " << i;
    }
}

TEST (XWireGeometry, MovingCornerOneCarriesCornerZerosColumn)
{
    auto wire = xwire ({ 100, 50 }, { 300, 150 }, { { 200, 50 }, { 200, 150 } });
    wire->cornerSelected = { false, true };
    wire->XstartMoveResize();
    wire->XdragMoveResize (30, 20, 0, 0, true);

    EXPECT_EQ (xcorners (*wire), "(230,50) (230,150)");           // corner 0 keeps the start's y
}

TEST (XWireGeometry, LinedUpCornersAreRemovedWhenTheMoveEnds)
{
    auto wire = xwire ({ 100, 50 }, { 300, 150 }, { { 150, 50 }, { 150, 100 }, { 200, 100 }, { 200, 150 } });
    wire->cornerSelected = { false, false, true, true };
    wire->XstartMoveResize();
    wire->XdragMoveResize (-50, 0, 0, 0, true);
    wire->XendMoveResize();

    EXPECT_EQ (wire->routeKind, 2);
    EXPECT_EQ (xcorners (*wire), "(150,50) (150,150)");
}

TEST (XWireGeometry, HitTestOfTagsAndSegments)
{
    auto tag = xwire ({ 100, 50 }, { 400, 200 }, {});
    tag->isTag = true;
    auto bent = xwire ({ 100, 50 }, { 300, 150 }, { { 200, 50 }, { 200, 150 } });

    struct Row { XGUILink* wire; int x, y; bool hit; };
    const Row rows[] = {
        { tag.get(), 160, 55, true }, { tag.get(), 161, 50, false }, { tag.get(), 340, 195, true },
        { tag.get(), 250, 125, false }, { tag.get(), 339, 200, false },
        { bent.get(), 150, 52, true }, { bent.get(), 202, 100, true }, { bent.get(), 250, 154, false },
        { bent.get(), 250, 150, true }, { bent.get(), 150, 100, false },
    };

    for (auto& row : rows)
        EXPECT_EQ (row.wire->XhitsCanvasPoint (row.x, row.y), row.hit) << row.x << "," << row.y;
}

TEST (XWireGeometry, ABandOnlyCrossingABackwardFirstSegmentDoesNotTakeTheWire)
{
    // The first corner lies left of the start: the first segment is read from start to corner.
    auto wire = xwire ({ 200, 50 }, { 400, 150 }, { { 100, 50 }, { 100, 150 } });
    EXPECT_FALSE (wire->XcheckMultipleSelect (140, 40, 160, 60, false));

    auto forward = xwire ({ 100, 50 }, { 400, 150 }, { { 200, 50 }, { 200, 150 } });
    EXPECT_TRUE (forward->XcheckMultipleSelect (140, 40, 160, 60, false));
}

//==============================================================================
TEST_F (XWireTags, TheMenuFollowsTheSelectionAndTheMode)
{
    host.XselectOnly (first);
    EXPECT_EQ (xmenu (*first), "110 | 40");

    host.XguiComponentToggleSelectRequestHandler (second);
    EXPECT_EQ (xmenu (*first), "40");                               // two wires selected

    host.XselectOnly (first);
    first->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true);
    EXPECT_EQ (xmenu (*first), "");
}

TEST_F (XWireTags, BreakingAndResumingTags)
{
    host.XselectOnly (first);
    boxes.input = "MAIN";
    first->XperformPopupAction (110);
    EXPECT_TRUE (first->isTag);
    EXPECT_EQ (first->tagName, "MAIN");
    ASSERT_NE (first->sourceTagLabel, nullptr);
    EXPECT_EQ (first->sourceTagLabel->getText(), "MAIN");
    EXPECT_EQ (first->destTagLabel->getBounds(), juce::Rectangle<int> (first->endX - 60, first->endY - 5, 50, 10));
    EXPECT_EQ (xmenu (*first), "111 | 40");

    // The second wire of the same output takes the name without asking.
    boxes.messages.clear();
    boxes.input = "IGNORED";
    second->XperformPopupAction (110);
    EXPECT_EQ (second->tagName, "MAIN");
    EXPECT_TRUE (boxes.messages.isEmpty());

    // Another output cannot take a name in use.
    boxes.input = "MAIN";
    other->XperformPopupAction (110);
    EXPECT_FALSE (other->isTag);
    ASSERT_EQ (boxes.messages.size(), 2);                           // the prompt, then the refusal
    EXPECT_EQ (boxes.messages[1], "\"MAIN\" has already been used by another wire.\n\nPlease choose a different name.");
    boxes.messages.clear();

    // Renaming one tag renames every tag of its output.
    juce::var name ("FRONT");
    EXPECT_TRUE (first->XupdatePropertyAttributes (QueltaPropertyIDWireTagLabel, name));
    EXPECT_EQ (second->tagName, "FRONT");
    EXPECT_EQ (second->sourceTagLabel->getText(), "FRONT");

    // A typed name is trimmed; a blank one names nothing and is refused with the same warning
    // box in the grid and in the prompt, saying why (nothing "already uses" a blank name).
    juce::var padded ("  FRONT  ");
    EXPECT_TRUE (first->XupdatePropertyAttributes (QueltaPropertyIDWireTagLabel, padded));
    EXPECT_EQ (second->tagName, "FRONT");
    const juce::String blankRefusal ("A wire tag cannot have a blank name.\n\nPlease enter a name.");
    const juce::String warningBox (juce::String ((int) juce::MessageBoxIconType::WarningIcon) + "|"
                                   + XLabelText::XgetText (XMessageBox::C_warningTitleLabel));
    boxes.messages.clear();
    boxes.boxKinds.clear();
    juce::var blank ("   ");
    EXPECT_FALSE (first->XupdatePropertyAttributes (QueltaPropertyIDWireTagLabel, blank));
    EXPECT_EQ (first->tagName, "FRONT");
    EXPECT_EQ (second->tagName, "FRONT");
    EXPECT_EQ (boxes.messages.joinIntoString (" | "), blankRefusal);
    EXPECT_EQ (boxes.boxKinds.joinIntoString (" | "), warningBox);
    boxes.messages.clear();
    boxes.boxKinds.clear();
    boxes.input = " \t ";
    other->XperformPopupAction (110);
    EXPECT_FALSE (other->isTag);
    EXPECT_EQ (other->tagName, "");
    EXPECT_EQ (boxes.messages.joinIntoString (" | "), "Enter a unique name for the wire tag | " + blankRefusal);
    EXPECT_EQ (boxes.boxKinds.joinIntoString (" | "), warningBox);
    boxes.messages.clear();

    // A name another output's tags carry is refused with the warning box; nothing changes.
    boxes.input = "SIDE";
    other->XperformPopupAction (110);
    ASSERT_TRUE (other->isTag);
    boxes.messages.clear();
    boxes.boxKinds.clear();
    juce::var taken ("SIDE");
    EXPECT_FALSE (first->XupdatePropertyAttributes (QueltaPropertyIDWireTagLabel, taken));
    EXPECT_EQ (first->tagName, "FRONT");
    EXPECT_EQ (second->tagName, "FRONT");
    EXPECT_EQ (boxes.messages, juce::StringArray ("\"SIDE\" has already been used by another wire.\n\nPlease choose a different name."));
    EXPECT_EQ (boxes.boxKinds.joinIntoString (";"), juce::String ((int) juce::MessageBoxIconType::WarningIcon) + "|"
                                                        + XLabelText::XgetText (XMessageBox::C_warningTitleLabel));
    boxes.messages.clear();

    // Resuming clears the name; breaking again asks only when no other tag of the output is left.
    first->XperformPopupAction (111);
    second->XperformPopupAction (111);
    EXPECT_FALSE (first->isTag);
    EXPECT_EQ (xlinkAt (*a, 0)->tagName, "");
    EXPECT_EQ (first->sourceTagLabel, nullptr);
    boxes.input = "NEW";
    first->XperformPopupAction (110);
    EXPECT_EQ (first->tagName, "NEW");
    EXPECT_EQ (boxes.messages.size(), 1);
}

TEST_F (XWireTags, PromptMenuAndRefusalReadTheLanguage)
{
    // A Simplified Chinese user meets the prompt, the menu entry that resumes a tag and the
    // refusal of a name in use in the language, the name kept as typed (the German column has
    // no cells for these rows: they read English there).
    for (int language : { 1 })
    {
        const juce::ScopedValueSetter<int> labels (XLabelText::C_CurrentLanguage, language);
        const juce::ScopedValueSetter<int> literals (XLiteral::C_CurrentLanguage, language);
        boxes.messages.clear();
        boxes.input = "MAIN";
        first->XperformPopupAction (110);
        ASSERT_TRUE (first->isTag);
        ASSERT_EQ (boxes.messages.size(), 1) << language;
        EXPECT_NE (boxes.messages[0], "Enter a unique name for the wire tag") << language;

        juce::PopupMenu menu;
        first->XpreparePopup (&menu);
        juce::String resume;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().itemID == 111)
                resume = it.getItem().text;

        EXPECT_EQ (resume, XLabelText::XgetText (888));
        EXPECT_NE (resume, "Resume wire as normal wire") << language;

        boxes.input = "SIDE";
        other->XperformPopupAction (110);
        ASSERT_TRUE (other->isTag);
        boxes.messages.clear();
        juce::var taken ("MAIN");
        EXPECT_FALSE (other->XupdatePropertyAttributes (QueltaPropertyIDWireTagLabel, taken));
        ASSERT_EQ (boxes.messages.size(), 1) << language;
        EXPECT_TRUE (boxes.messages[0].startsWith ("\"MAIN\" ")) << boxes.messages[0];
        EXPECT_FALSE (boxes.messages[0].contains ("already been used")) << boxes.messages[0];

        for (auto* wire : { first, second, other })
            if (wire->isTag)
                wire->XperformPopupAction (111);
    }
}

TEST_F (XWireTags, LoopHighlightIsClearedToBlackOnePixel)
{
    first->XshowLinkLoop (true);
    EXPECT_EQ (first->XgetStrokeColour(), juce::Colours::red);
    EXPECT_EQ (first->XgetStrokeThickness(), 4.0f);
    first->XshowLinkLoop (false);
    EXPECT_EQ (first->XgetStrokeColour(), juce::Colours::black);
    EXPECT_EQ (first->XgetStrokeThickness(), 1.0f);
}

TEST_F (XWireTags, APressNearACornerSelectsItAndStartsTheEditorsMove)
{
    auto* wire = second;                                            // the one with corners
    ASSERT_GE (wire->cornerCount, 2);
    auto& canvas = host.canvas;
    const auto corner = juce::Point<float> ((float) wire->cornerX[0] + 2.0f, (float) wire->cornerY[0] + 2.0f);
    const auto local = wire->getLocalPoint (&canvas, corner);
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), local,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                  juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                  wire, wire, juce::Time::getCurrentTime(), local, juce::Time::getCurrentTime(), 1, false);
    wire->mouseDown (press);

    EXPECT_TRUE (XGUILink::C_splittingLink);
    EXPECT_TRUE (host.moving);
    EXPECT_TRUE (wire->cornerSelected[0]);
    EXPECT_FALSE (wire->cornerSelected[1]);

    wire->mouseUp (press);
    EXPECT_FALSE (XGUILink::C_splittingLink);
    EXPECT_FALSE (host.moving);
}

TEST_F (XWireTags, ASelectedPointAndASplittableWireShowTheProgramsCopyCursor)
{
    // The toolkit's own copy cursor is decoded from a picture by a faulty reader: ours is drawn.
    ASSERT_TRUE (XGUIConstant::XisInitialized());
    const auto copy = XGUIConstant::XgetCopyCursor();
    EXPECT_EQ (copy, XGUIConstant::XgetCopyCursor());               // made once, shared
    EXPECT_FALSE (copy == juce::MouseCursor::NormalCursor);

    auto& point = xout (*a, 0);
    point.XsetSelectState (true);
    EXPECT_EQ (point.getMouseCursor(), copy);
    EXPECT_FALSE (point.getMouseCursor() == juce::MouseCursor::CopyingCursor);
    point.XsetSelectState (false);
    EXPECT_TRUE (point.getMouseCursor() == juce::MouseCursor::PointingHandCursor);

    // One selected wire with corners: over the middle of a segment it offers a split.
    auto* wire = second;
    ASSERT_GE (wire->cornerCount, 2);
    host.XselectOnly (wire);
    ASSERT_EQ (host.XgetNumSelectedLinks(), 1);
    // The middle of its longest segment, far from its ends and corners.
    const auto last = (size_t) wire->cornerCount - 1;
    const juce::Line<int> segments[] = { { wire->startX, wire->startY, wire->cornerX[0], wire->cornerY[0] },
                                         { wire->cornerX[0], wire->cornerY[0], wire->cornerX[1], wire->cornerY[1] },
                                         { wire->cornerX[last], wire->cornerY[last], wire->endX, wire->endY } };
    auto longest = segments[0];

    for (const auto& segment : segments)
        if (segment.getLength() > longest.getLength())
            longest = segment;

    ASSERT_GT (longest.getLength(), 40);
    const auto middle = longest.getPointAlongLineProportionally (0.5f);
    const auto local = wire->getLocalPoint (&host.canvas, middle);
    ASSERT_TRUE (wire->hitTest (local.x, local.y));
    EXPECT_EQ (wire->getMouseCursor(), copy);
    EXPECT_FALSE (wire->getMouseCursor() == juce::MouseCursor::CopyingCursor);
}
