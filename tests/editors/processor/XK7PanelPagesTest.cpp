#include <gtest/gtest.h>

#include "editors/processor/XProcessorControlPanelEditorK7.h"
#include "gui/base/XGUIConstant.h"
#include "model/controls/XControlTestSupport.h"
#include "model/dsp/XDSPTestSupport.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/display/XControlLedComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/processor/XProcessorChannelLinks.h"
#include "model/processor/XProcessorLinkManager.h"
#include "model/support/XLogCapture.h"
#include "editors/support/XEditorTestSupport.h"
#include "gui/controls/XControlSliderThumb.h"
#include "gui/controls/XGUIControlComponent.h"
#include "gui/controls/XGUIControlMeterComponent.h"

#include <HVBinaryData.h>

using namespace HVTest;

namespace
{
    constexpr juce::uint64 C_device = 0x4b37;

    /** The embedded catalogue and map, with fake parameter proxies that record what is written. */
    class K7Pages : public XEmbeddedCatalogueFixture
    {
    protected:
        void SetUp() override
        {
            XEmbeddedCatalogueFixture::SetUp();
            XControlDSPProxy::C_needDSPProxyCleanup = false;
            XGUIConstant::XinitializeConstant();
            map = XControlDSPDataManager::XgetInstance();
            ASSERT_NE (map, nullptr);
        }

        std::unique_ptr<XProcessorControlPanelK7> xpage (int type, int channel = 0, const XControlDSPData* on = nullptr)
        {
            return std::make_unique<XProcessorControlPanelK7> (on != nullptr ? on : map, (QueltaProcessorK7PanelType) type, C_device, (juce::uint8) channel);
        }

        /** The full map with the blocks of one kind and index of one side removed (or replaced by
            the element given). */
        std::unique_ptr<XControlDSPData> xmapWithout (const char* side, const char* tag, int index, const juce::String& replacement = {})
        {
            int size = 0;
            const char* data = HVBinaryData::getNamedResource (XControlDSPDataManager::C_resourceName, size);
            auto root = juce::parseXML (juce::String::fromUTF8 (data, size));
            auto* sideElement = root->getChildByName (side);

            for (auto* block = sideElement->getFirstChildElement(); block != nullptr;)
            {
                auto* next = block->getNextElement();

                if (block->hasTagName (tag) && block->getIntAttribute ("INDEX", 0) == index)
                {
                    if (replacement.isNotEmpty())
                        sideElement->replaceChildElement (block, juce::parseXML (replacement).release());
                    else
                        sideElement->removeChildElement (block, true);

                    break;
                }

                block = next;
            }

            auto edited = std::make_unique<XControlDSPData>();
            EXPECT_TRUE (edited->XloadXML (*root));
            return edited;
        }

        struct Counts { int labels = 0, controls = 0, buttons = 0, dials = 0, meters = 0, leds = 0, plainLabels = 0; };

        static Counts xcount (const XProcessorControlPanelK7& page)
        {
            Counts c;

            for (auto* object : page.XgetControlList())
            {
                c.labels += dynamic_cast<XDrawingLabelComponent*> (object) != nullptr ? 1 : 0;
                c.controls += dynamic_cast<XControlBaseComponent*> (object) != nullptr ? 1 : 0;
                c.buttons += dynamic_cast<XControlButtonComponent*> (object) != nullptr ? 1 : 0;
                c.dials += dynamic_cast<XControlDialComponent*> (object) != nullptr ? 1 : 0;
                c.meters += dynamic_cast<XControlMeterComponent*> (object) != nullptr ? 1 : 0;
                c.leds += dynamic_cast<XControlLedComponent*> (object) != nullptr ? 1 : 0;
            }

            for (auto* view : page.XgetViewList())
                c.plainLabels += dynamic_cast<juce::Label*> (view) != nullptr ? 1 : 0;

            return c;
        }

        /** The control whose bounds start at (x, y), or null. */
        static XControlBaseComponent* xcontrolAt (const XProcessorControlPanelK7& page, int x, int y)
        {
            for (auto* object : page.XgetControlList())
                if (auto* control = dynamic_cast<XControlBaseComponent*> (object))
                    if (control->x == x && control->y == y)
                        return control;

            return nullptr;
        }

        static juce::String xtarget (XControlBaseComponent& control)
        {
            auto* id = dynamic_cast<XDSPQueltaParameterID*> (control.dspParameters.getFirst());
            return id != nullptr ? id->XgetControlString() : juce::String();
        }

        XFakeProxyRegistry registry;
        XControlDSPData* map = nullptr;
    };

    struct XRecordingActions : public XProcessorPanelActionListener
    {
        void XpanelActionRequest (XProcessorPanelAction action, QueltaProcessorDSPIO side, unsigned char channel) override
        {
            requests.push_back ({ (int) action, (int) side, (int) channel });
        }

        std::vector<std::array<int, 3>> requests;
    };
}

TEST_F (K7Pages, InputSelectPlacesTheMatrixRowsAndMetersOfBothInputSelectTypes)
{
    for (const int type : { 0, 15 })
    {
        SCOPED_TRACE (type);
        auto page = xpage (type);
        const auto c = xcount (*page);
        EXPECT_EQ (c.plainLabels, type == 0 ? 37 : 38);
        EXPECT_EQ (c.buttons, 192);
        EXPECT_EQ (c.meters, 24);
        EXPECT_EQ (page->XgetSubscriptionList().size(), 24);
        EXPECT_EQ (page->XgetContent().getWidth(), 777);
        EXPECT_EQ (page->XgetContent().getHeight(), 1118);
        EXPECT_EQ (page->XgetViewList().size(), c.plainLabels + 192 + 24);
    }

    auto aes = xpage (0);
    auto* crosspoint = dynamic_cast<XControlButtonComponent*> (xcontrolAt (*aes, 394, 443));
    ASSERT_NE (crosspoint, nullptr);
    EXPECT_EQ (crosspoint->buttonType, 10);
    EXPECT_EQ ((int) crosspoint->processorLink.channel, 8);
    EXPECT_EQ ((int) crosspoint->processorLink.band, 4);
    EXPECT_EQ (crosspoint->processorLink.parameterKind, QueltaProcessorDSPTypeMixer);
    EXPECT_TRUE (xtarget (*crosspoint).endsWith ("/8/4/5"));

    auto usb = xpage (15);
    auto* last = xcontrolAt (*usb, 577, 1077);
    ASSERT_NE (last, nullptr);
    EXPECT_EQ ((int) last->processorLink.channel, 23);
    EXPECT_EQ ((int) last->processorLink.band, 7);

    juce::StringArray usbRows;

    for (auto* view : usb->XgetViewList())
        if (auto* label = dynamic_cast<juce::Label*> (view); label != nullptr && label->getX() == 90 && (label->getY() == 361 || label->getY() == 402))
            usbRows.add (label->getText());

    EXPECT_EQ (usbRows, juce::StringArray ({ "1", "2" }));

    auto* meter = dynamic_cast<XControlMeterComponent*> (xcontrolAt (*usb, 647, 1077));
    ASSERT_NE (meter, nullptr);
    EXPECT_EQ (meter->processorLink.deviceID, 0);   // meters carry no link key
}

TEST_F (K7Pages, InputSelectWithAShortMeterBlockHasMetersForItsItemsOnly)
{
    juce::String block = "<METER INDEX=\"0\">";

    for (int c = 0; c < 8; ++c)
        block << "<DSP_CONTROL CH=\"" << c << "\" MN=\"InACor_0\" MID=\"1\" MT=\"1\" C=\"" << c << "\" A=\"0\" P=\"5\"/>";

    block << "</METER>";
    auto edited = xmapWithout ("INPUTS", "METER", 0, block);
    auto page = xpage (0, 0, edited.get());
    EXPECT_EQ (xcount (*page).meters, 8);
    EXPECT_EQ (page->XgetSubscriptionList().size(), 8);
}

TEST_F (K7Pages, InputFilterPageSizesFollowTheCompressorBlock)
{
    struct Case { const char* name; const char* tag; int index; juce::String replacement; int labels, controls, width, height; };
    const Case cases[] = {
        { "full map", "", 0, {}, 32, 59, 850, 800 },
        { "no compressor", "COMPRESSOR", 0, {}, 32, 52, 900, 670 },
        { "no meter item", "COMPRESSOR", 0,
          "<COMPRESSOR><DSP_CONTROL CH=\"0\" MN=\"Comp___0\" MID=\"900\" MT=\"0\" C=\"255\" A=\"0\" P=\"0\"/></COMPRESSOR>",
          32, 53, 900, 770 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto edited = juce::String (c.tag).isEmpty() ? nullptr : xmapWithout ("INPUTS", c.tag, c.index, c.replacement);
        auto page = xpage (5, 0, edited.get());
        const auto counts = xcount (*page);
        EXPECT_EQ (counts.labels, c.labels);
        EXPECT_EQ (counts.controls, c.controls);
        EXPECT_EQ (page->XgetContent().getWidth(), c.width);
        EXPECT_EQ (page->XgetContent().getHeight(), c.height);
    }

    // On the full map: the channel row, the compressor's meter subscribed, its LED not.
    auto page = xpage (5, 2);
    ASSERT_EQ (page->XgetChannelButtons().size(), 4);
    EXPECT_EQ (page->XgetChannelButtons()[2]->getButtonText(), "Ch C");
    EXPECT_EQ (page->XgetChannelButtons()[2]->findColour (juce::TextButton::buttonColourId), juce::Colours::slategrey);
    EXPECT_EQ (page->XgetChannelButtons()[0]->findColour (juce::TextButton::buttonColourId), juce::Colours::cornflowerblue);
    EXPECT_EQ (page->XgetChannelButtons()[3]->getBounds(), juce::Rectangle<int> (240, 10, 60, 30));
    ASSERT_EQ (page->XgetSubscriptionList().size(), 1);
    EXPECT_NE (dynamic_cast<XControlMeterComponent*> (page->XgetSubscriptionList()[0]), nullptr);
    auto* gain = xcontrolAt (*page, 70, 280);
    ASSERT_NE (gain, nullptr);
    EXPECT_EQ (xtarget (*gain), "/D_B/Level__0/" + juce::String (map->inputs.XfindBlock (0, 0)->XgetItem (0, 0, 2)->moduleID) + "/0/255/0/0");
    EXPECT_EQ ((int) gain->processorLink.channel, 2);
    auto* band8Bypass = dynamic_cast<XControlButtonComponent*> (xcontrolAt (*page, 490, 780));
    ASSERT_NE (band8Bypass, nullptr);
    EXPECT_EQ ((int) band8Bypass->processorLink.band, 7);
    EXPECT_EQ ((int) band8Bypass->processorLink.parameterNumber, 3);
}

TEST_F (K7Pages, AShortListLeavesOutOnlyTheControlsOfTheChannelsItLacks)
{
    // The LPF block with two channels' frequency items: channels C and D have no Freq dial.
    juce::String block = "<LPF INDEX=\"0\">";

    for (int ch = 0; ch < 4; ++ch)
        for (int p : { 0, 1, 2, 61 })
            if (p != 1 || ch < 2)
                block << "<DSP_CONTROL CH=\"" << ch << "\" MN=\"LPF48__0\" MID=\"" << (800 + ch) << "\" MT=\"0\" C=\"255\" A=\"0\" P=\"" << p << "\"/>";

    block << "</LPF>";
    auto edited = xmapWithout ("INPUTS", "LPF", 0, block);

    for (int ch = 0; ch < 4; ++ch)
    {
        SCOPED_TRACE (ch);
        auto page = xpage (5, ch, edited.get());
        EXPECT_EQ (xcontrolAt (*page, 360, 330) != nullptr, ch < 2);                  // Freq
        EXPECT_NE (xcontrolAt (*page, 300, 280), nullptr);                             // bypass
        EXPECT_NE (xcontrolAt (*page, 360, 300), nullptr);                             // Type
        EXPECT_NE (xcontrolAt (*page, 360, 420), nullptr);                             // Slope
        EXPECT_EQ (xcount (*page).labels, 32);
    }
}

TEST_F (K7Pages, GridPagesCountTheirWidgetsAndSizeWithAndWithoutBlocks)
{
    // Every widget is both a control-list object and a view; the compressors' meters are
    // subscribed, the dynamic EQ's are not.
    struct Case { const char* name; int type; const char* side; const char* tag; int index;
                  int labels, buttons, dials, meters, leds, subscribed, width, height; };
    const Case cases[] = {
        { "input compressor", 6, "", "", 0, 24, 4, 16, 4, 4, 4, 530, 520 },
        { "input compressor without its block", 6, "INPUTS", "COMPRESSOR", 0, 24, 0, 0, 0, 0, 0, 410, 260 },
        { "dynamic EQ", 10, "", "", 0, 32, 8, 36, 4, 0, 0, 760, 1060 },
        { "dynamic EQ without group B", 10, "OUTPUTS", "DYMEQ", 1, 32, 4, 18, 2, 0, 0, 760, 1020 },
        { "factory compressor", 11, "", "", 0, 96, 16, 64, 16, 16, 16, 2020, 550 },
        { "factory compressor without the top row", 11, "OUTPUTS", "COMPRESSOR", 0, 96, 8, 32, 8, 8, 8, 2020, 420 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto edited = juce::String (c.tag).isEmpty() ? nullptr : xmapWithout (c.side, c.tag, c.index);
        auto page = xpage (c.type, 3, edited.get());
        const auto counts = xcount (*page);
        EXPECT_EQ (counts.labels, c.labels);
        EXPECT_EQ (counts.buttons, c.buttons);
        EXPECT_EQ (counts.dials, c.dials);
        EXPECT_EQ (counts.meters, c.meters);
        EXPECT_EQ (counts.leds, c.leds);
        EXPECT_EQ (counts.controls, c.buttons + c.dials + c.meters + c.leds);
        EXPECT_EQ (page->XgetControlList().size(), c.labels + counts.controls);
        EXPECT_EQ (page->XgetViewList().size(), c.labels + counts.controls);
        EXPECT_EQ (page->XgetSubscriptionList().size(), c.subscribed);
        EXPECT_EQ (page->XgetContent().getWidth(), c.width);
        EXPECT_EQ (page->XgetContent().getHeight(), c.height);
    }
}

TEST_F (K7Pages, InputCompressorGridClosesUpWithoutItsBlock)
{
    // Counts and sizes, with and without the block: GridPagesCountTheirWidgetsAndSizeWithAndWithoutBlocks.
    auto page = xpage (6);
    auto* bypassC = dynamic_cast<XControlButtonComponent*> (xcontrolAt (*page, 20, 310));
    ASSERT_NE (bypassC, nullptr);
    EXPECT_EQ ((int) bypassC->processorLink.channel, 2);
    EXPECT_EQ ((int) bypassC->processorLink.parameterNumber, 61);
    auto* ratioD = dynamic_cast<XControlDialComponent*> (xcontrolAt (*page, 340, 480));
    ASSERT_NE (ratioD, nullptr);
    EXPECT_EQ (ratioD->dialType, 7);
    EXPECT_EQ (ratioD->height, 30);
    EXPECT_EQ ((int) ratioD->processorLink.channel, 3);
}

TEST_F (K7Pages, OutputUserFilterPageBindsTheUserBlocksAndMovesUpWithoutTheSecondAllPass)
{
    auto page = xpage (7, 3);
    const auto c = xcount (*page);
    EXPECT_EQ (c.labels, 34);
    EXPECT_EQ (c.controls, 50);
    EXPECT_EQ (page->XgetContent().getWidth(), 830);
    EXPECT_EQ (page->XgetContent().getHeight(), 860);
    ASSERT_EQ (page->XgetChannelButtons().size(), 8);
    EXPECT_EQ (page->XgetChannelButtons()[3]->getButtonText(), "Ch 4");
    EXPECT_EQ (page->XgetChannelButtons()[3]->findColour (juce::TextButton::buttonColourId), juce::Colours::slategrey);

    // "HighShelf-A" and "-B" of the system settings bind high shelves 2 and 3 (0 and 1 are the
    // magic settings); the mute is the first MUTE 0 block's.
    struct Case { int x, y, kind, block; };
    const Case cases[] = { { 550, 560, QueltaProcessorDSPTypeHighShelf, 2 }, { 610, 560, QueltaProcessorDSPTypeHighShelf, 3 },
                           { 260, 320, QueltaProcessorDSPTypeHighShelf, 0 }, { 360, 320, QueltaProcessorDSPTypeHighShelf, 1 },
                           { 430, 560, QueltaProcessorDSPTypeLowShelf, 0 }, { 630, 420, QueltaProcessorDSPTypeAllPass, 1 } };

    for (const auto& k : cases)
    {
        auto* control = xcontrolAt (*page, k.x, k.y);
        ASSERT_NE (control, nullptr) << k.x << "," << k.y;
        EXPECT_EQ (control->processorLink.parameterKind, k.kind);
        EXPECT_EQ ((int) control->processorLink.blockIndex, k.block);
        EXPECT_EQ ((int) control->processorLink.channel, 3);
        EXPECT_EQ (control->processorLink.ioSide, 1);
    }

    auto* mute = xcontrolAt (*page, 70, 380);
    ASSERT_NE (mute, nullptr);
    EXPECT_TRUE (xtarget (*mute).startsWith ("/D_B/Mute___0/"));

    auto edited = xmapWithout ("OUTPUTS", "ALLPASS", 1);
    auto shorter = xpage (7, 0, edited.get());
    EXPECT_EQ (shorter->XgetContent().getHeight(), 790);
    EXPECT_EQ (xcount (*shorter).controls, 47);
    EXPECT_NE (xcontrolAt (*shorter, 550, 490), nullptr);
}

TEST_F (K7Pages, AChannelButtonAsksForItsPanelTypesActionAndSide)
{
    struct Case { int type, action, side; };
    const Case cases[] = { { 5, 0, 0 }, { 6, 1, 0 }, { 7, 0, 1 }, { 8, 2, 1 }, { 9, 3, 1 }, { 10, 4, 1 },
                           { 11, 0, 1 }, { 12, 0, 1 }, { 13, 7, 1 }, { 3, 0, 0 }, { 4, 0, 1 }, { 0, 0, 1 } };

    for (const auto& c : cases)
    {
        EXPECT_EQ ((int) XProcessorControlPanelK7::XchannelAction ((QueltaProcessorK7PanelType) c.type), c.action) << c.type;
        EXPECT_EQ ((int) XProcessorControlPanelK7::XchannelSide ((QueltaProcessorK7PanelType) c.type), c.side) << c.type;
    }

    auto page = xpage (7, 5);
    XRecordingActions first, second;
    page->XaddActionListener (&first);
    page->XaddActionListener (&second);
    page->buttonClicked (page->XgetChannelButtons()[0]);
    ASSERT_EQ (first.requests.size(), 1u);
    EXPECT_EQ (first.requests[0], (std::array<int, 3> { 0, 1, 0 }));
    EXPECT_EQ (second.requests, first.requests);
}

TEST_F (K7Pages, TheEditorSwitchesPagesAndMovesTheSubscriptionsWithThem)
{
    XProcessorControlPanelEditorK7 editor (nullptr);
    ASSERT_TRUE (editor.XbuildPages (map, C_device, 701037));
    EXPECT_EQ (editor.XgetInputFilterPages().size(), 4);
    EXPECT_EQ (editor.XgetOutputFilterPages().size(), 8);
    EXPECT_EQ (editor.XgetShownPage(), editor.XgetInputSelectPage());
    EXPECT_EQ (editor.XgetInputSelectPage()->XgetPanelType(), QueltaProcessorK7PanelTypeInputSelect);

    auto subscribed = [] (XProcessorControlPanelK7* page)
    {
        int n = 0;

        for (auto* control : page->XgetSubscriptionList())
            n += control->devoziSubscribed ? 1 : 0;

        return n;
    };

    EXPECT_EQ (subscribed (editor.XgetInputSelectPage()), 24);

    // "Ch B" on the input filter page of A shows B's page; the old page's meters go quiet.
    editor.XpanelActionRequest (XProcessorPanelActionShowFilterPage, QueltaProcessorDSPIOInput, 0);
    EXPECT_EQ (subscribed (editor.XgetInputSelectPage()), 0);
    auto* pageA = editor.XgetInputFilterPages()[0];
    EXPECT_TRUE (pageA->isVisible());
    pageA->buttonClicked (pageA->XgetChannelButtons()[1]);
    EXPECT_EQ (editor.XgetShownPage(), editor.XgetInputFilterPages()[1]);
    EXPECT_FALSE (pageA->isVisible());
    EXPECT_EQ (subscribed (editor.XgetInputFilterPages()[1]), 1);
    EXPECT_EQ ((int) editor.XgetCurrentInputChannel(), 1);

    // The page buttons: compressor. Its channel B meter shares the device value with the
    // filter page's, which is still counted once.
    editor.XgetPageButton (2).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (editor.XgetShownPage(), editor.XgetInputCompressorPage());
    EXPECT_EQ (subscribed (editor.XgetInputCompressorPage()), 4);
    EXPECT_EQ (subscribed (editor.XgetInputFilterPages()[1]), 0);
    EXPECT_EQ (editor.XgetInputCompressorPage()->XgetSubscriptionList()[1]->dspProxies.getFirst()->subscriptionCount, 1);

    editor.XclosePanel();
    EXPECT_EQ (subscribed (editor.XgetInputCompressorPage()), 0);
    EXPECT_EQ (editor.XgetInputCompressorPage()->XgetSubscriptionList()[1]->dspProxies.getFirst()->subscriptionCount, 0);

    // The amplifier model shows the USB rows.
    XProcessorControlPanelEditorK7 amplifier (nullptr);
    ASSERT_TRUE (amplifier.XbuildPages (map, C_device, 702210));
    EXPECT_EQ (amplifier.XgetInputSelectPage()->XgetPanelType(), QueltaProcessorK7PanelTypeInputSelectUSB);
}

TEST_F (K7Pages, ALevelTheDeviceReportsMovesItsMeterOnTheShownPage)
{
    XProcessorControlPanelEditorK7 editor (nullptr);
    ASSERT_TRUE (editor.XbuildPages (map, C_device, 701037));
    editor.setBounds (0, 0, 854, 879);
    editor.setVisible (true);
    auto* page = editor.XgetInputSelectPage();
    ASSERT_EQ (editor.XgetShownPage(), page);

    // Every meter of the input select page, with its view, moves from none to all of its
    // segments lit and back as its level target reports the bottom and the top of its range.
    int meters = 0;

    for (auto* component : page->XgetViewList())
    {
        auto* view = dynamic_cast<XGUIControlMeterComponent*> (component);

        if (view == nullptr)
            continue;

        auto* meter = view->XgetMeterModel();
        ASSERT_NE (meter, nullptr);
        auto* proxy = dynamic_cast<XFakeDSPProxy*> (meter->dspProxies.getFirst());
        ASSERT_NE (proxy, nullptr);
        auto* target = dynamic_cast<XDSPQueltaParameterID*> (proxy->XgetParameterID());
        ASSERT_NE (target, nullptr);
        SCOPED_TRACE (target->XgetControlString().toStdString());
        EXPECT_TRUE (target->XgetControlString().startsWith ("/D_B/"));
        ASSERT_GT (view->segments.count, 0);
        ASSERT_LT (view->minimum, view->maximum);

        proxy->Xreport (view->minimum);
        EXPECT_EQ (view->XcomputeLit(), 0);
        proxy->Xreport (view->maximum);
        EXPECT_EQ (view->XcomputeLit(), view->segments.count);
        EXPECT_FALSE (view->lastRepaintAreas.isEmpty());
        proxy->Xreport (view->minimum);
        EXPECT_EQ (view->XcomputeLit(), 0);
        ++meters;
    }

    EXPECT_EQ (meters, 24);
}

TEST_F (K7Pages, AChannelWithoutAPageOnlyMovesTheCurrentChannel)
{
    auto small = std::make_unique<XControlDSPData>();
    auto root = juce::parseXML ("<DEVOZI_CONTROL IN_NUM=\"2\" OUT_NUM=\"0\"/>");
    ASSERT_TRUE (small->XloadXML (*root));

    XProcessorControlPanelEditorK7 editor (nullptr);
    ASSERT_TRUE (editor.XbuildPages (small.get(), C_device, 701037));
    ASSERT_EQ (editor.XgetInputFilterPages().size(), 2);
    EXPECT_TRUE (editor.XgetOutputFilterPages().isEmpty());
    EXPECT_FALSE (editor.XgetPageButton (3).isEnabled());

    editor.XpanelActionRequest (XProcessorPanelActionShowFilterPage, QueltaProcessorDSPIOInput, 0);
    auto* shown = editor.XgetShownPage();
    shown->buttonClicked (shown->XgetChannelButtons()[3]);   // "Ch D"
    EXPECT_EQ (editor.XgetShownPage(), shown);
    EXPECT_EQ ((int) editor.XgetCurrentInputChannel(), 3);

    // A map without channels opens without channel pages.
    auto none = std::make_unique<XControlDSPData>();
    auto empty = juce::parseXML ("<DEVOZI_CONTROL IN_NUM=\"0\" OUT_NUM=\"0\"/>");
    ASSERT_TRUE (none->XloadXML (*empty));
    XProcessorControlPanelEditorK7 bare (nullptr);
    ASSERT_TRUE (bare.XbuildPages (none.get(), C_device, 701037));
    EXPECT_TRUE (bare.XgetInputFilterPages().isEmpty());
    EXPECT_EQ (bare.XgetShownPage(), bare.XgetInputSelectPage());
}

TEST_F (K7Pages, ATurnedControlWritesItsLinkedChannelsThroughTheirOwnParameters)
{
    XProcessorLinkManager::XdeleteInstance();
    auto& links = XProcessorLinkManager::XgetInstance();

    for (juce::uint8 ch : { 0, 1, 2 })
        links.XaddEntry ({ C_device, 0, 1, ch });

    links.XaddEntry ({ C_device, 0, -1, 3 });
    XControlProcessorLinks::XsetInstance (&XProcessorChannelLinks::XgetProgramLinks());

    auto written = [this] (int channel) -> size_t
    {
        auto* item = map->inputs.XfindBlock (QueltaProcessorDSPTypeGain, 0)->XgetItem (0, 0, channel);
        auto id = item->XgetParameterID();
        id->XsetDevicePhysicalID (C_device);
        id->XregenerateProxyKey();
        auto* proxy = registry.Xget ((juce::int64) C_device, *id);
        return proxy != nullptr ? proxy->writes.size() : 0;
    };

    {
        auto page = xpage (5, 0);
        auto* gain = xcontrolAt (*page, 70, 280);
        ASSERT_NE (gain, nullptr);
        gain->XupdateNetworkDSPValue (-6000);
        EXPECT_EQ (written (0), 1u);
        EXPECT_EQ (written (1), 1u);
        EXPECT_EQ (written (2), 1u);
        EXPECT_EQ (written (3), 0u);

        // A suppressed propagation writes the control's own channel only.
        gain->processorLink.suppress = 1;
        gain->XupdateNetworkDSPValue (-3000);
        EXPECT_EQ (written (0), 2u);
        EXPECT_EQ (written (1), 1u);
    }

    XControlProcessorLinks::XsetInstance (nullptr);
    XProcessorLinkManager::XdeleteInstance();
}

TEST_F (K7Pages, AGainDraggedByItsThumbOnTheShownPageWritesItsParameter)
{
    XProcessorControlPanelEditorK7 editor (nullptr);
    ASSERT_TRUE (editor.XbuildPages (map, C_device, 701037));
    editor.setBounds (0, 0, 854, 879);
    editor.setVisible (true);
    editor.XpanelActionRequest (XProcessorPanelActionShowFilterPage, QueltaProcessorDSPIOInput, 0);
    auto* page = editor.XgetShownPage();
    ASSERT_EQ (page, editor.XgetInputFilterPages()[0]);
    auto* gain = xcontrolAt (*page, 70, 280);
    ASSERT_NE (gain, nullptr);

    XControlSliderThumb* thumb = nullptr;

    for (auto* view : page->XgetViewList())
        if (auto* control = dynamic_cast<XGUIControlComponent*> (view); control != nullptr && control->XgetControlModel() == gain)
            for (auto* child : control->getChildren())
                if (auto* t = dynamic_cast<XControlSliderThumb*> (child); t != nullptr && t->isVisible())
                    thumb = t;

    ASSERT_NE (thumb, nullptr) << "the gain has a view with a visible thumb";

    // The point under the pointer is the thumb itself: nothing covers it.
    const auto centre = editor.getLocalPoint (thumb, thumb->getLocalBounds().getCentre());
    auto* hit = editor.getComponentAt (centre);
    ASSERT_EQ (hit, thumb) << "hit: " << (hit != nullptr ? typeid (*hit).name() : "nothing");

    // Only the thumb moves the slider (a press on its track does nothing); at 0 dB it sits near
    // the right end, where the end-to-end script takes hold of it.
    EXPECT_TRUE (editor.getLocalArea (thumb, thumb->getLocalBounds()).contains (192, 325));

    const auto down = thumb->getLocalBounds().getCentre().toFloat();
    const auto to = down.translated (-40.0f, 0.0f);
    thumb->mouseDown (xmouse (*thumb, down, down, C_left));
    thumb->mouseDrag (xmouse (*thumb, down, to, C_left));
    thumb->mouseUp (xmouse (*thumb, down, to, C_left));

    auto id = map->inputs.XfindBlock (QueltaProcessorDSPTypeGain, 0)->XgetItem (0, 0, 0)->XgetParameterID();
    id->XsetDevicePhysicalID (C_device);
    id->XregenerateProxyKey();
    auto* proxy = registry.Xget ((juce::int64) C_device, *id);
    ASSERT_NE (proxy, nullptr);
    ASSERT_FALSE (proxy->writes.empty()) << "the drag wrote nothing";
    EXPECT_LT ((int) proxy->writes.back().value, 0);
}

//==============================================================================
// The factory pages: speaker (8), driver (9), dynamic EQ (10), factory compressor (11).

TEST_F (K7Pages, SpeakerAndDriverPagesPlaceTheirLabelsControlsAndSizes)
{
    struct Case { const char* name; int type; const char* tag; int index; int labels, controls, height; };
    const Case cases[] = {
        { "speaker", 8, "", 0, 31, 55, 790 },
        { "speaker without all-pass 2", 8, "ALLPASS", 2, 31, 52, 720 },
        { "driver", 9, "", 0, 32, 58, 790 },
        { "driver without all-pass 4", 9, "ALLPASS", 4, 32, 55, 720 },
        { "driver without all-pass 3", 9, "ALLPASS", 3, 32, 55, 790 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto edited = juce::String (c.tag).isEmpty() ? nullptr : xmapWithout ("OUTPUTS", c.tag, c.index);
        auto page = xpage (c.type, 0, edited.get());
        const auto counts = xcount (*page);
        EXPECT_EQ (counts.labels, c.labels);
        EXPECT_EQ (counts.controls, c.controls);
        EXPECT_EQ (page->XgetControlList().size(), c.labels + c.controls);
        EXPECT_EQ (page->XgetViewList().size(), c.labels + c.controls);
        EXPECT_EQ (page->XgetContent().getWidth(), 850);
        EXPECT_EQ (page->XgetContent().getHeight(), c.height);
        EXPECT_EQ (page->XgetChannelButtons().size(), 8);
        EXPECT_TRUE (page->XgetSubscriptionList().isEmpty());

        // The equaliser starts 40 under the all-pass column: its module bypass, with its texts.
        auto* bypass = dynamic_cast<XControlButtonComponent*> (xcontrolAt (*page, 10, c.height - 330));
        ASSERT_NE (bypass, nullptr);
        EXPECT_EQ (bypass->processorLink.parameterKind, QueltaProcessorDSPTypeEQ);
        EXPECT_EQ ((int) bypass->processorLink.blockIndex, c.type == 8 ? 1 : 2);
        EXPECT_EQ ((int) bypass->processorLink.parameterNumber, 61);
        EXPECT_EQ (bypass->buttonOnText, "Bypass");
    }

    // Polarity: yellow, dark goldenrod when off, no texts.
    auto speaker = xpage (8);
    auto* polarity = dynamic_cast<XControlButtonComponent*> (xcontrolAt (*speaker, 70, 380));
    ASSERT_NE (polarity, nullptr);
    EXPECT_EQ (polarity->componentColour, "Yellow");
    EXPECT_EQ (polarity->buttonOffColor, "DarkGoldenRod");
    EXPECT_EQ (polarity->buttonType, 10);
    EXPECT_TRUE (polarity->buttonOnText.isEmpty());
    auto* allPassBypass = dynamic_cast<XControlButtonComponent*> (xcontrolAt (*speaker, 570, 400));
    ASSERT_NE (allPassBypass, nullptr);
    EXPECT_EQ (allPassBypass->componentColour, "Red");
    EXPECT_EQ (allPassBypass->buttonOffColor, "Grey");
    EXPECT_TRUE (allPassBypass->buttonOnText.isEmpty());
}

TEST_F (K7Pages, SpeakerAndDriverPagesOfAChannelNeverShareAParameter)
{
    // Gain, delay, polarity, the crossovers, the equaliser and the shelves: the driver page binds
    // the next block of every list.
    auto speaker = xpage (8, 2);
    auto driver = xpage (9, 2);
    struct Probe { int x, y, kind, speakerBlock; };
    const Probe probes[] = {
        { 70, 280, QueltaProcessorDSPTypeGain, 1 }, { 70, 330, QueltaProcessorDSPTypeDelay, 1 }, { 70, 380, QueltaProcessorDSPTypePolarity, 0 },
        { 280, 330, QueltaProcessorDSPTypeLPF, 0 }, { 420, 330, QueltaProcessorDSPTypeHPF, 0 }, { 70, 500, QueltaProcessorDSPTypeEQ, 1 },
        { 550, 500, QueltaProcessorDSPTypeLowShelf, 2 }, { 610, 500, QueltaProcessorDSPTypeHighShelf, 4 },
    };

    for (const auto& probe : probes)
    {
        SCOPED_TRACE (probe.kind);
        auto* s = xcontrolAt (*speaker, probe.x, probe.y);
        auto* d = xcontrolAt (*driver, probe.x, probe.y);
        ASSERT_NE (s, nullptr);
        ASSERT_NE (d, nullptr);
        EXPECT_EQ (s->processorLink.parameterKind, probe.kind);
        EXPECT_EQ ((int) s->processorLink.blockIndex, probe.speakerBlock);
        EXPECT_EQ ((int) d->processorLink.blockIndex, probe.speakerBlock + 1);
        EXPECT_EQ ((int) s->processorLink.channel, 2);
        EXPECT_EQ ((int) s->processorLink.ioSide, QueltaProcessorDSPIOOutput);
        EXPECT_NE (xtarget (*s), xtarget (*d));
        EXPECT_FALSE (xtarget (*s).isEmpty());
    }

    // The delay of channel 2: the third item of DELAY 1 on the speaker page, of DELAY 2 on the driver page.
    auto* speakerDelay = map->outputs.XfindBlock (QueltaProcessorDSPTypeDelay, 1)->XgetItem (0, 0, 2);
    auto* driverDelay = map->outputs.XfindBlock (QueltaProcessorDSPTypeDelay, 2)->XgetItem (0, 0, 2);
    EXPECT_TRUE (xtarget (*xcontrolAt (*speaker, 70, 330)).contains ("/" + juce::String (speakerDelay->moduleID) + "/"));
    EXPECT_TRUE (xtarget (*xcontrolAt (*driver, 70, 330)).contains ("/" + juce::String (driverDelay->moduleID) + "/"));
    EXPECT_EQ (driverDelay->moduleName, "D50ms__0");
}

TEST_F (K7Pages, DriverProcessingButtonsAndChannelButtonsAskForTheirActions)
{
    for (const bool withAllPassB : { true, false })
    {
        SCOPED_TRACE (withAllPassB);
        auto edited = withAllPassB ? nullptr : xmapWithout ("OUTPUTS", "ALLPASS", 4);
        auto page = xpage (9, 5, edited.get());
        XRecordingActions actions;
        page->XaddActionListener (&actions);
        const int top = withAllPassB ? 500 : 430;
        const std::pair<const char*, int> expected[] = { { "FIR Filter", 7 }, { "Dynamic Equalizer", 4 }, { "Compressor", 5 }, { "Limiter", 6 } };
        int n = 0;

        for (auto* child : page->XgetContent().getChildren())
        {
            auto* button = dynamic_cast<juce::TextButton*> (child);

            if (button == nullptr || button->getX() != 690)
                continue;

            ASSERT_LT (n, 4);
            EXPECT_EQ (button->getButtonText(), expected[n].first);
            EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (690, top + 40 * n, 130, 30));
            button->triggerClick();
            ++n;
        }

        EXPECT_EQ (n, 4);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        ASSERT_EQ (actions.requests.size(), 4u);

        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (actions.requests[i], (std::array<int, 3> { expected[i].second, 1, 5 }));
    }

    // "Ch 8" of a driver page shown beside the editor: action 3, output 7, and no page changes.
    XProcessorControlPanelEditorK7 editor (nullptr);
    ASSERT_TRUE (editor.XbuildPages (map, C_device, 701037));
    auto* shown = editor.XgetShownPage();
    auto driver = xpage (9, 0);
    XRecordingActions actions;
    driver->XaddActionListener (&editor);
    driver->XaddActionListener (&actions);
    driver->XgetChannelButtons()[7]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    ASSERT_EQ (actions.requests.size(), 1u);
    EXPECT_EQ (actions.requests[0], (std::array<int, 3> { 3, 1, 7 }));
    EXPECT_EQ ((int) editor.XgetCurrentOutputChannel(), 7);
    EXPECT_EQ (editor.XgetShownPage(), shown);
    driver->XremoveActionListener (&editor);
}

TEST_F (K7Pages, DynamicEQPagePlacesBothGroupsBands)
{
    auto page = xpage (10, 3);
    EXPECT_EQ (page->XgetChannelButtons()[3]->findColour (juce::TextButton::buttonColourId), juce::Colours::slategrey);

    auto* type = dynamic_cast<XControlDialComponent*> (xcontrolAt (*page, 90, 160));
    ASSERT_NE (type, nullptr);
    EXPECT_EQ (type->width, 90);
    EXPECT_EQ (type->height, 30);
    EXPECT_EQ (type->dialType, 7);
    EXPECT_EQ ((int) type->processorLink.parameterNumber, 2);
    EXPECT_EQ ((int) type->processorLink.channel, 3);

    for (const int x : { 90, 180 })
    {
        auto* bypass = dynamic_cast<XControlButtonComponent*> (xcontrolAt (*page, x, 140 + 880));
        ASSERT_NE (bypass, nullptr);
        EXPECT_EQ (bypass->buttonOnText, "Filter In");
        EXPECT_EQ (bypass->buttonOffText, "Filter Out");
        EXPECT_TRUE (bypass->buttonReverse);
        EXPECT_EQ ((int) bypass->processorLink.band, x == 90 ? 0 : 1);
    }

    auto* module = dynamic_cast<XControlButtonComponent*> (xcontrolAt (*page, 570, 60));
    ASSERT_NE (module, nullptr);
    EXPECT_EQ ((int) module->processorLink.parameterNumber, 62);
    EXPECT_EQ ((int) module->processorLink.blockIndex, 1);

    auto* meter = dynamic_cast<XControlMeterComponent*> (xcontrolAt (*page, 580, 140 + 780));
    ASSERT_NE (meter, nullptr);
    EXPECT_EQ (meter->processorLink.deviceID, 0);   // no link key
}

TEST_F (K7Pages, FactoryCompressorPageHoldsBothCompressorsOfEveryOutput)
{
    auto page = xpage (11, 4);
    EXPECT_TRUE (page->XgetChannelButtons().isEmpty());

    auto* bypass = dynamic_cast<XControlButtonComponent*> (xcontrolAt (*page, 1770, 340));
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ ((int) bypass->processorLink.blockIndex, 1);
    EXPECT_EQ ((int) bypass->processorLink.parameterNumber, 61);
    EXPECT_EQ ((int) bypass->processorLink.channel, 7);
    EXPECT_EQ (bypass->buttonOnText, "Bypass");

    auto* ratio = dynamic_cast<XControlDialComponent*> (xcontrolAt (*page, 80, 240));
    ASSERT_NE (ratio, nullptr);
    EXPECT_EQ (ratio->dialType, 7);
    EXPECT_EQ (ratio->width, 120);

    // Each LED shows the meter above it; the meters are subscribed top row first.
    auto* meter = xcontrolAt (*page, 200, 90);
    auto* led = xcontrolAt (*page, 200, 240);
    ASSERT_NE (meter, nullptr);
    ASSERT_NE (led, nullptr);
    EXPECT_EQ (xtarget (*meter), xtarget (*led));
    EXPECT_EQ (page->XgetSubscriptionList().getFirst(), meter);

    // Without the top compressor the top row holds labels only and the bottom row starts at 190.
    auto withoutTop = xmapWithout ("OUTPUTS", "COMPRESSOR", 0);
    auto shorter = xpage (11, 0, withoutTop.get());
    EXPECT_NE (xcontrolAt (*shorter, 20, 210), nullptr);   // the first bottom bypass
}

TEST_F (K7Pages, TheSpeakerPageOffersImportAndSaveAndTheEditorShowsIt)
{
    XProcessorControlPanelEditorK7 editor (nullptr);
    ASSERT_TRUE (editor.XbuildPages (map, C_device, 701037));
    editor.setSize (854, 879);
    EXPECT_EQ (editor.XgetPageButton (4).getButtonText(), "Speaker");
    editor.XgetPageButton (4).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    ASSERT_NE (editor.XgetSpeakerPage(), nullptr);
    EXPECT_EQ (editor.XgetShownPage(), editor.XgetSpeakerPage());

    const auto& actions = editor.XgetSpeakerPage()->XgetButtonList (0);
    ASSERT_EQ (actions.size(), 2);
    EXPECT_EQ (actions[0]->getButtonText(), "Import Speaker Parameters");
    EXPECT_EQ (actions[0]->getBounds(), juce::Rectangle<int> (20, 20, 240, 30));
    EXPECT_EQ (actions[1]->getButtonText(), "Save Speaker Parameters");
    EXPECT_EQ (actions[1]->getBounds(), juce::Rectangle<int> (20, 60, 240, 30));
}
