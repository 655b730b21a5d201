#include <gtest/gtest.h>

#include "app/VOREvozezi.h"
#include "app/panels/XComponentSelectionPanel.h"
#include "model/definitions/XObjectDefinition.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "foundation/widgets/tree/XTreeLeafItem.h"
#include "foundation/XSystemSetting.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XBaseDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/TestEnvironment.h"

// Devices of several families, placed in a new project from what the palette offers, survive
// the console's save, close, open and save byte for byte. The project view has no canvas to
// drop on yet, so each device is placed as a drop of the palette entry's drag data would place
// it: made from the definition the drag carries, given its documents, put at the drop point.

using namespace HVTest;

namespace
{
    struct XAnsweringChooser final : public XFileChooserPresenter
    {
        XAnsweringChooser() : previous (XFileChooser::XsetPresenter (this)) {}
        ~XAnsweringChooser() override { XFileChooser::XsetPresenter (previous); }

        bool XpresentFileChooser (const juce::String&, const juce::File&, const juce::String&, bool, juce::File& chosen) override
        {
            chosen = answer;
            ++asked;
            return true;
        }

        juce::File answer;
        int asked = 0;
        XFileChooserPresenter* previous;
    };

    void xperform (VOREvozezi& console, juce::CommandID id)
    {
        juce::ApplicationCommandTarget::InvocationInfo info (id);
        ASSERT_TRUE (console.perform (info));
    }

    /** The palette leaf named so, in any of its trees, or null. */
    XTreeLeafItem* xfindLeaf (juce::TreeViewItem* item, const juce::String& name)
    {
        // Leaves show the definition's description: find them by the definition's name.
        if (auto* leaf = dynamic_cast<XTreeLeafItem*> (item))
            return leaf->userData != nullptr && leaf->dragType != 14
                       && static_cast<XObjectDefinition*> (leaf->userData)->name == name ? leaf : nullptr;

        for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
            if (auto* found = xfindLeaf (item->getSubItem (i), name))
                return found;

        return nullptr;
    }

    XTreeLeafItem* xfindPaletteLeaf (XComponentSelectionDisplay& palette, const juce::String& name)
    {
        for (int tree = 0; tree < XComponentSelectionDisplay::C_numTrees; ++tree)
            if (auto* leaf = xfindLeaf (palette.XgetTreeRoot (tree), name))
                return leaf;

        return nullptr;
    }

    class XPlacedDevices : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XSystemSetting::XensureInitialized();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries()) << log.XgetText();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            folder = XmakeScratchFolder ("placed-devices");
        }

        void TearDown() override
        {
            XComponentSelectionPanel::XdeleteInstance();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        XLogCapture log { "placed-devices" };
        XScriptedMessageBox boxes;
        XAnsweringChooser chooser;
        juce::File folder;
    };
}

TEST_F (XPlacedDevices, DevicesOfSeveralFamiliesSurviveSaveCloseOpenAndSaveByteForByte)
{
    // One palette entry per device family the project can hold in this build, and where it goes.
    struct Family { const char* paletteName; int x, y; };
    const Family families[] = {
        { "DEVOZI-CONTROL", 100, 50 },
        { "MURVEL-8", 350, 50 },
        { "KPL-ORLINA-8", 600, 50 },
        { "MARVESSA-DSP", 100, 450 },
        { "DANTE_DEVICE", 350, 450 },
        { "GENERIC_DEVICE", 600, 450 },
        { "ZU-232", 850, 450 },
        { "THIRD_PARTY_DEVICE", 850, 50 },
    };

    VOREvozezi console;
    auto& palette = *XComponentSelectionPanel::XgetInstance().XgetDisplay();
    xperform (console, XConsoleCommandTable::C_newProject);
    auto* project = console.XgetProject();
    ASSERT_NE (project, nullptr);

    juce::Array<XConnectivityComponent*> placed;
    juce::Array<unsigned short> componentIDs;
    juce::Array<int> objectIDs;

    for (const auto& family : families)
    {
        SCOPED_TRACE (family.paletteName);
        auto* leaf = xfindPaletteLeaf (palette, family.paletteName);
        ASSERT_NE (leaf, nullptr) << "the palette does not offer it";

        const auto description = leaf->getDragSourceDescription();
        auto* drag = XDragAndDropData::XfromDescription (description);
        ASSERT_NE (drag, nullptr);
        ASSERT_EQ (drag->type, (int) XDragAndDropTypeDeviceModel);
        auto* definition = static_cast<XObjectDefinition*> (drag->payload);
        ASSERT_NE (definition, nullptr);

        auto device = XBaseObject::XcreateObjectOfClass<XConnectivityComponent> ((QueltaObjectID) definition->definitionID,
                                                                                  project, nullptr);
        ASSERT_NE (device, nullptr) << log.XgetText();
        auto* documents = dynamic_cast<XBaseDevice*> (device.get());
        ASSERT_NE (documents, nullptr) << "not a device model";
        documents->XcreateDefaultChild();
        device->x = family.x;
        device->y = family.y;
        placed.add (device.get());
        objectIDs.add ((int) device->objectID);
        project->XaddChild (device.release());
        componentIDs.add (placed.getLast()->componentID);
    }

    // A wire across families: the control device's first logic output to the Murvel panel's
    // first button input.
    auto* from = placed[0];
    auto* to = placed[1];
    placed.clear();   // the devices go with the project when it closes
    ASSERT_FALSE (from->outputPoints.isEmpty());
    ASSERT_FALSE (to->inputPoints.isEmpty());
    ASSERT_NE (from->outputPoints[0]->XcreateNewOutputLink (from->componentID, 0, to->componentID, 0), nullptr);

    const auto target = folder.getChildFile ("Families.pjxml");
    chooser.answer = target;
    xperform (console, XConsoleCommandTable::C_saveProject);
    ASSERT_TRUE (target.existsAsFile()) << log.XgetText();
    const auto first = XreadBytes (target);

    for (int i = 0; i < (int) std::size (families); ++i)
        EXPECT_NE (first.find ("DEF_ID=\"" + std::to_string (objectIDs[i]) + "\" COMP_ID=\"" + std::to_string (componentIDs[i]) + "\""),
                   std::string::npos) << families[i].paletteName;

    xperform (console, XConsoleCommandTable::C_closeProject);
    ASSERT_EQ (console.XgetProject(), nullptr);
    EXPECT_TRUE (boxes.shown.empty()) << "a saved project closes without a question";

    xperform (console, XConsoleCommandTable::C_openProject);
    auto* reopened = console.XgetProject();
    ASSERT_NE (reopened, nullptr) << log.XgetText();
    ASSERT_EQ (reopened->XgetChildren().size(), (int) std::size (families));
    EXPECT_FALSE (reopened->modified);

    for (int i = 0; i < (int) std::size (families); ++i)
    {
        SCOPED_TRACE (families[i].paletteName);
        auto* device = dynamic_cast<XConnectivityComponent*> (reopened->XgetChildComponent (componentIDs[i]));
        ASSERT_NE (device, nullptr);
        EXPECT_EQ ((int) device->objectID, objectIDs[i]);
        EXPECT_EQ (juce::Point<int> (device->x, device->y), juce::Point<int> (families[i].x, families[i].y));
    }

    auto* reopenedTo = dynamic_cast<XConnectivityComponent*> (reopened->XgetChildComponent (componentIDs[1]));
    ASSERT_NE (reopenedTo, nullptr);
    EXPECT_NE (reopenedTo->inputPoints[0]->inputLink, nullptr) << "the wire is connected again";

    // Save (the file is known now): the same bytes.
    xperform (console, XConsoleCommandTable::C_saveProject);
    EXPECT_EQ (chooser.asked, 2) << "the save of an opened project asks for no file";
    const auto second = XreadBytes (target);
    EXPECT_EQ (second, first);
}
