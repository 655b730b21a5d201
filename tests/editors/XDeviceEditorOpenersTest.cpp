#include "editors/support/XEditorTestSupport.h"

#include "editors/panel/XControlDisplay.h"
#include "editors/panel/XControlPanelEditor.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XGenericDevice.h"
#include "model/devices/XMurvelDevice.h"
#include "model/panels/MurvelPanelContainer.h"
#include "model/panels/XDevoziControlPanelContainer.h"

// The devices open their pages in the registered editors and run-time displays.

using namespace HVTest;

namespace
{
    constexpr int C_murvelDevice = 701021;

    class DeviceEditorOpeners : public XEditorFixture
    {
    protected:
        template <typename DeviceType>
        DeviceType* xdeviceWithPages (int objectType)
        {
            auto* device = dynamic_cast<DeviceType*> (xaddDevice (objectType, 100, 100));

            if (device == nullptr)
            {
                ADD_FAILURE() << "no device for " << objectType;
                return nullptr;
            }

            if (device->XgetChildren().isEmpty())
                EXPECT_TRUE (device->XcreateDefaultChild());

            return device;
        }

        /** Adds a copy of the first page with that display order. */
        static void xaddPageCopy (XDevoziControlDevice& device, int order)
        {
            auto* first = device.XgetChildren().getFirst();
            auto* copy = XBaseObject::XcreateObject (first->objectID, &device, nullptr);
            first->XobjectClone (copy, true);
            copy->componentID = 0;
            device.XaddChild (copy);
            copy->displayOrder = order;
        }

        juce::Array<XBaseObject*> editors;

        void TearDown() override
        {
            for (auto* e : editors)
                delete e;

            editors.clear();
            XEditorFixture::TearDown();
        }
    };
}

TEST_F (DeviceEditorOpeners, AControlDeviceOpensOnePanelEditorPerPageAcrossOrderGaps)
{
    auto* device = xdeviceWithPages<XDevoziControlDevice> (C_controlDevice);
    ASSERT_NE (device, nullptr);
    device->XgetChildren().getFirst()->displayOrder = 0;
    xaddPageCopy (*device, 3);

    QueltaEditingPanelType type = QueltaEditingPanelTypeSingle;
    ASSERT_TRUE (device->XcreateObjectEditor (nullptr, type, editors));

    EXPECT_EQ (type, QueltaEditingPanelTypeMultiPage);
    ASSERT_EQ (editors.size(), device->XgetChildren().size());

    for (auto* e : editors)
    {
        auto* editor = dynamic_cast<XControlPanelEditor*> (e);
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ ((int) editor->objectID, 220011);
        EXPECT_TRUE (editor->showZoomSlider);
    }

    auto* single = device->XcreateObjectEditorForChild (nullptr, device->XgetChildren()[1]);
    EXPECT_NE (dynamic_cast<XControlPanelEditor*> (single), nullptr);
    delete single;

    XDevoziControlPanelContainer stranger;
    EXPECT_EQ (device->XcreateObjectEditorForChild (nullptr, &stranger), nullptr);
    EXPECT_TRUE (log.XgetText().contains ("XDevoziControlDevice->XcreateObjectEditorForChild: Child not found!"));
}

TEST_F (DeviceEditorOpeners, TheControlDeviceExportsItsPanelsAndLeavesNoWorkFile)
{
    auto* device = xdeviceWithPages<XDevoziControlDevice> (C_controlDevice);
    ASSERT_NE (device, nullptr);
    const auto target = XSystemSetting::XgetApplicationDataFolder().getChildFile ("exported-panel.xml");

    ASSERT_TRUE (device->XexportUniversalControlDesign (target));
    const auto text = target.loadFileAsString();
    EXPECT_TRUE (text.contains ("<DEVOZI_PANEL"));
    EXPECT_FALSE (text.contains ("DEVOZI_CONTROL_DEVICE"));
    EXPECT_FALSE (XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_PanelDevice.xml").existsAsFile());

    // A target that cannot be written: logged, false.
    const auto nowhere = XSystemSetting::XgetApplicationDataFolder().getChildFile ("missing-folder").getChildFile ("x.xml");
    EXPECT_FALSE (device->XexportUniversalControlDesign (nowhere));
    EXPECT_TRUE (log.XgetText().contains ("XDevoziControlDevice::XexportUniversalControlDesign: Error copying temp file"));
}

TEST_F (DeviceEditorOpeners, AWallPanelOpensItsPlainEditor)
{
    auto* device = xdeviceWithPages<XMurvelDevice> (C_murvelDevice);
    ASSERT_NE (device, nullptr);

    QueltaEditingPanelType type = QueltaEditingPanelTypeMultiPage;
    ASSERT_TRUE (device->XcreateObjectEditor (nullptr, type, editors));
    EXPECT_EQ (type, QueltaEditingPanelTypeSingle);
    ASSERT_EQ (editors.size(), 1);
    auto* editor = dynamic_cast<MurvelControlPanelEditor*> (editors.getFirst());
    ASSERT_NE (editor, nullptr);

    // Plain base editor: no palette drops.
    const juce::var description (new XDragAndDropData (XDragAndDropTypePanelControl, nullptr));
    EXPECT_FALSE (editor->isInterestedInDragSource ({ description, nullptr, {} }));
}

TEST_F (DeviceEditorOpeners, ADanteDeviceOffersOneDisplayPerControlPage)
{
    auto* device = dynamic_cast<XDanteDevice*> (xaddDevice (C_danteDevice, 100, 100));
    ASSERT_NE (device, nullptr);

    // Pages whose orders leave a gap, listed the later first, and two sharing an order.
    for (auto [name, order] : { std::pair<const char*, int> { "Second", 2 }, { "First", 0 }, { "Twin", 2 } })
    {
        auto* page = dynamic_cast<XDevoziControlPanelContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130020, device, nullptr));
        ASSERT_NE (page, nullptr);
        page->XsetName (name);
        device->XaddChild (page);
        page->displayOrder = order;
    }

    juce::StringArray names;

    device->XcreateObjectControlPanel (nullptr, editors, names);

    int pages = 0;

    for (auto* child : device->XgetChildren())
        if (dynamic_cast<XDevoziControlPanelContainer*> (child) != nullptr)
            ++pages;

    EXPECT_GT (pages, 0);
    ASSERT_EQ (editors.size(), pages);
    EXPECT_EQ (names.size(), pages);

    for (auto* e : editors)
        EXPECT_NE (dynamic_cast<XControlDisplay*> (e), nullptr);

    EXPECT_EQ (names.joinIntoString (","), "First,Second,Twin");
}

TEST_F (DeviceEditorOpeners, AGenericDeviceOffersNoRunTimePanelsAndLogsNothing)
{
    auto* device = dynamic_cast<XGenericDevice*> (xaddDevice (C_genericDevice, 100, 100));
    ASSERT_NE (device, nullptr);
    juce::StringArray names ("kept");
    const auto before = log.XgetText();

    device->XcreateObjectControlPanel (nullptr, editors, names);

    EXPECT_TRUE (editors.isEmpty());
    EXPECT_EQ (names, juce::StringArray ("kept"));
    EXPECT_EQ (log.XgetText(), before);
}
