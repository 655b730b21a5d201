#include <gtest/gtest.h>

#include "foundation/XMessageBox.h"
#include "gui/base/XGUIConstant.h"
#include "gui/support/XStringArrayPrinter.h"
#include "gui/blocks/XGUICardConnectivityComponent.h"
#include "model/devices/XDeviceTestSupport.h"

using namespace HVTest;

namespace
{
    class XRecordingBoxes : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String& title, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            shown.add (title + ": " + message);
            return true;
        }

        juce::StringArray shown;
    };

    class XCardSlotBlockTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XGUIConstant::XinitializeConstant();
            // Room for one two-input card in the slots.
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="900011" NAME="ACME_LIMITED" DESC="Acme Limited" MANUFACTURER="Acme"
                     MASTER_IO_CARD="CARD_3RD_MASTER" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="4"
                     SLOT_TYPE="CARD_IN_2 CARD_OUT_2" MAX_ANALOG_IN="2"/>)");
            previous = XMessageBox::XsetPresenter (&boxes);
        }

        void TearDown() override
        {
            XMessageBox::XsetPresenter (previous);
            XDeviceFixture::TearDown();
        }

        bool xsetSlot (XBaseObject& target, int slot, const juce::String& text)
        {
            juce::var value (text);
            return target.XupdatePropertyAttributes ((QueltaPropertyID) (QueltaPropertyIDCardSlot1 + slot), value);
        }

        std::unique_ptr<XGUICardConnectivityComponent> xblock (XComponent& model, int w = 120)
        {
            auto view = std::make_unique<XGUICardConnectivityComponent> (&model);
            view->XobjectInitialize();
            view->setBounds (0, 0, w, view->height);
            return view;
        }

        static juce::StringArray xdescribe (const juce::OwnedArray<juce::Label>& labels)
        {
            juce::StringArray result;

            for (auto* label : labels)
                result.add (label->getText() + " " + label->getBounds().toString() + " " + label->getTooltip());

            return result;
        }

        XRecordingBoxes boxes;
        XMessageBoxPresenter* previous = nullptr;
    };
}

TEST_F (XCardSlotBlockTest, RunsOfPointsOfOneSlotGetOneLabelEach)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900003));
    ASSERT_TRUE (xsetSlot (*device, 0, "Mic In"));
    ASSERT_TRUE (xsetSlot (*device, 1, "Mic In"));
    ASSERT_GE (device->numInPoints, 8);

    const int slots[] = { 1, 1, 2, 2, 2, -1, 3, -1 };

    for (int i = 0; i < device->numInPoints; ++i)
        device->inputPoints[i]->cardIndex = i < 8 ? slots[i] : -1;

    auto view = xblock (*device);
    view->XinstantiateGUIChildObject();

    const auto x = juce::String (view->getWidth() / 2 - 29) + " ";
    juce::StringArray expected;
    expected.add ("S1 " + x + "35 28 19 Option Card Slot 1: CARD_IN_2");
    expected.add ("S2 " + x + "55 28 29 Option Card Slot 2: CARD_IN_2");
    expected.add ("S3 " + x + "95 28 9 Option Card Slot 3: ");
    EXPECT_EQ (xdescribe (view->inputSlotLabels), expected);
    EXPECT_EQ (view->inputSlotLabels[0]->getParentComponent(), view.get());
    bool labelClicks = true, childClicks = true;
    view->inputSlotLabels[0]->getInterceptsMouseClicks (labelClicks, childClicks);
    EXPECT_FALSE (labelClicks) << "the block takes the clicks";

    // Labels hide with the points during a gesture and come back afterwards.
    view->XstartMoveResize();
    EXPECT_FALSE (view->inputSlotLabels[1]->isVisible());
    view->XendMoveResize();
    EXPECT_TRUE (view->inputSlotLabels[1]->isVisible());

    // Taken off the canvas: removed from the block, not deleted.
    view->XunInstantiateGUIChildObject();
    EXPECT_EQ (view->inputSlotLabels.size(), 3);
    EXPECT_EQ (view->inputSlotLabels[0]->getParentComponent(), nullptr);
}

TEST_F (XCardSlotBlockTest, OutputLabelsSitAtTheMiddleAndMoveOnePixelOnLayout)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900003));
    ASSERT_TRUE (xsetSlot (*device, 0, "Line Out"));
    auto view = xblock (*device);
    view->xreConstructSlotLabels();

    ASSERT_EQ (view->outputSlotLabels.size(), 1);
    EXPECT_EQ (view->outputSlotLabels[0]->getText(), "S1");
    EXPECT_EQ (view->outputSlotLabels[0]->getX(), 60);
    const auto y = view->outputSlotLabels[0]->getY();
    EXPECT_EQ (view->outputSlotLabels[0]->getHeight(), 19);

    view->setSize (140, view->getHeight());
    EXPECT_EQ (view->outputSlotLabels[0]->getX(), 71);
    EXPECT_EQ (view->outputSlotLabels[0]->getY(), y);
}

TEST_F (XCardSlotBlockTest, WithoutCardsOrSlotsThereAreNoLabels)
{
    std::unique_ptr<X3rdPartyDevice> empty (XmakeDevice (900003));
    std::unique_ptr<X3rdPartyDevice> plain (XmakeDevice (900001));

    for (auto* device : { empty.get(), plain.get() })
    {
        auto view = xblock (*device);
        view->XinstantiateGUIChildObject();
        EXPECT_TRUE (view->inputSlotLabels.isEmpty());
        EXPECT_TRUE (view->outputSlotLabels.isEmpty());
    }
}

TEST_F (XCardSlotBlockTest, ARefusedCardChangeShowsTheReasonAndKeepsTheSlot)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900011));
    auto view = xblock (*device);

    EXPECT_TRUE (xsetSlot (*view, 0, "Mic In"));
    EXPECT_TRUE (boxes.shown.isEmpty());
    EXPECT_EQ (device->cardNames[0], "CARD_IN_2");

    EXPECT_FALSE (xsetSlot (*view, 1, "Mic In"));
    EXPECT_EQ (device->XgetSlotCard (1), nullptr);
    ASSERT_EQ (boxes.shown.size(), 1);
    EXPECT_TRUE (boxes.shown[0].startsWith ("Warning Detected.: "));

    // Other properties go straight to the model; without a model nothing is accepted.
    XGUICardConnectivityComponent orphan (nullptr);
    EXPECT_FALSE (xsetSlot (orphan, 0, "Mic In"));
}

TEST_F (XCardSlotBlockTest, AModelRebuildOfThePointsRebuildsTheLabels)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900003));
    ASSERT_TRUE (xsetSlot (*device, 0, "Mic In"));
    auto view = xblock (*device);
    view->XinstantiateGUIChildObject();
    ASSERT_EQ (view->inputSlotLabels.size(), 1);

    ASSERT_TRUE (xsetSlot (*device, 1, "Mic In"));
    view->XobtainDataFromModel();
    EXPECT_EQ (view->inputSlotLabels.size(), 2);
}

TEST_F (XCardSlotBlockTest, ThePictureBelowTheNameEndsAboveTheSlotLabels)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900003));
    ASSERT_TRUE (xsetSlot (*device, 0, "Mic In"));

    for (int i = 0; i < device->numInPoints; ++i)
        device->inputPoints[i]->cardIndex = i < 2 ? 1 : -1;

    std::unique_ptr<X3rdPartyDevice> plain (XmakeDevice (900001));

    struct Case { const char* name; X3rdPartyDevice* device; bool slotLabels; };
    const Case cases[] = { { "with slot labels", device.get(), true }, { "without", plain.get(), false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto view = xblock (*c.device, 160);
        view->XinstantiateGUIChildObject();
        ASSERT_EQ (! view->inputSlotLabels.isEmpty(), c.slotLabels);

        // A picture 40 x 30 below the name, from y 18: it would reach y 48.
        view->iconImage = juce::Image (juce::Image::ARGB, 40, 30, true);
        view->iconWidth = 40;
        view->iconHeight = 30;
        const auto area = view->XgetIconArea (18);

        if (c.slotLabels)
        {
            EXPECT_LE (area.getBottom(), view->inputSlotLabels[0]->getY()) << area.toString();
            EXPECT_NEAR (area.getWidth(), area.getHeight() * 40 / 30, 1) << "scaled, not squeezed";
            EXPECT_NEAR (area.getCentreX(), view->getWidth() / 2, 1);
        }
        else
        {
            EXPECT_EQ (area, juce::Rectangle<int> ((view->getWidth() - 40) / 2, 18, 40, 30));
        }
    }
}
