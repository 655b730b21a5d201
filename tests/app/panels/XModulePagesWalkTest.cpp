#include <gtest/gtest.h>

#include "app/panels/XEditorPanel.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/graph/XControlGraphComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/support/XLogCapture.h"

#include <algorithm>
#include <map>
#include <set>

// Every module a user can place or open has a parameter page: the page loads, expands for 1, 2,
// 8 and the most channels (outputs, bands) the module allows, binds every control to a value the
// module holds, reaches every value the module holds, names every parameter in a label and lays
// no control or label over another.

using namespace HVTest;

namespace
{
    // The hidden modules that device schematics place and a user opens.
    const juce::StringArray C_deviceIOModules { "InAnlg_0", "OutAnlg0", "InNet__0", "OutNet_0", "InLog__0", "OutLog_0",
                                                "InACor_0", "OutACor0", "PavNIn_0", "PavNOu_0" };

    // The modules of the option cards a user puts in a device's slots (the IO boards' card
    // modules that hold values).
    const juce::StringArray C_cardModules { "ACardIn0", "ACardOu0", "LCardOu0", "AES_CIn0", "USB_CIn0", "RCardOu0" };

    // Pages drawn by hand whose faders and buttons carry their own captions (the end-to-end
    // tests drag them at fixed places).
    const juce::StringArray C_selfCaptionedPages { "Level__0", "InAnlg_0", "OutAnlg0" };

    bool xhasCurrentValues (const XDSPModuleDefinition& definition)
    {
        for (auto& entry : definition.parameters)
            if (entry.second != nullptr && ! entry.second->notACurrentValue
                && entry.second->duplicatePolicy != XParameterDefinition::policyNone)
                return true;

        return false;
    }

    /** The definitions that must have a page: the palette's, the device IO modules and the cards. */
    juce::Array<XDSPModuleDefinition*> xdefinitionsWithPages()
    {
        juce::Array<XDSPModuleDefinition*> result;

        for (auto library : { QueltaDefintionLibraryTypeDSP, QueltaDefintionLibraryTypeCTL })
            for (auto id : XDefinitionLibraryManager::XgetDefinitionIDList (library))
                if (auto* definition = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (id)))
                    if (xhasCurrentValues (*definition) && (! definition->hidden || C_deviceIOModules.contains (definition->name)
                                                                         || C_cardModules.contains (definition->name)))
                        result.add (definition);

        return result;
    }

    /** n when the choices hold it, else the largest choice below it, else the smallest; 0
        without choices. */
    int xpick (const juce::Array<int>& choices, int n)
    {
        if (choices.isEmpty())
            return 0;

        if (choices.contains (n))
            return n;

        int below = 0;

        for (auto c : choices)
            if (c < n)
                below = juce::jmax (below, c);

        if (below > 0)
            return below;

        int smallest = choices.getFirst();

        for (auto c : choices)
            smallest = juce::jmin (smallest, c);

        return smallest;
    }

    int xlargest (const juce::Array<int>& choices)
    {
        int largest = 0;

        for (auto c : choices)
            largest = juce::jmax (largest, c);

        return largest;
    }

    struct Counts
    {
        int inputs, outputs, bands;
        bool operator< (const Counts& o) const { return std::tie (inputs, outputs, bands) < std::tie (o.inputs, o.outputs, o.bands); }
    };

    std::set<Counts> xcountsFor (const XDSPModuleDefinition& d)
    {
        std::set<Counts> counts;

        for (int n : { 1, 2, 8 })
            counts.insert ({ xpick (d.inputChoices, n), xpick (d.outputChoices, n), xpick (d.bandCounts, n) });

        counts.insert ({ xlargest (d.inputChoices), xlargest (d.outputChoices), xlargest (d.bandCounts) });
        return counts;
    }

    juce::String xdescribe (const XDSPModuleDefinition& d, const Counts& c)
    {
        return d.name + " (" + juce::String (c.inputs) + " in, " + juce::String (c.outputs) + " out, "
               + juce::String (c.bands) + " bands)";
    }

    class ModulePagesWalk : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
        }

        void TearDown() override { XDefinitionLibraryManager::XcleanupLibraries(); }

        /** A module of the definition with those counts and its current values. */
        std::unique_ptr<XCompilableComponent> xmodule (const XDSPModuleDefinition& d, const Counts& c)
        {
            std::unique_ptr<XCompilableComponent> module (dynamic_cast<XCompilableComponent*> (
                XBaseObject::XcreateObject ((QueltaObjectID) d.definitionID, nullptr, nullptr)));

            if (module == nullptr)
                return nullptr;

            if (! d.inputChoices.isEmpty())
                module->numInGroups = c.inputs;

            if (! d.outputChoices.isEmpty())
                module->numOutGroups = c.outputs;

            if (auto* dsp = dynamic_cast<XDSPModuleComponent*> (module.get()); dsp != nullptr && ! d.bandCounts.isEmpty())
                dsp->bandCount = dsp->auxCount = c.bands;

            module->XreConstructIOPointsFromDefinition();
            module->XsetName ("Walked");
            module->xreGenerateCurrentValueList (true, false, 0);
            return module;
        }

        XLogCapture log { "module-pages" };
    };

    struct Box
    {
        juce::Rectangle<int> area;
        juce::String what;
    };

    /** The first pair of boxes that overlap, or an empty text. */
    juce::String xfirstOverlap (std::vector<Box> boxes)
    {
        std::sort (boxes.begin(), boxes.end(), [] (const Box& a, const Box& b) { return a.area.getX() < b.area.getX(); });

        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size() && boxes[j].area.getX() < boxes[i].area.getRight(); ++j)
                if (boxes[i].area.intersects (boxes[j].area))
                    return boxes[i].what + " " + boxes[i].area.toString() + " covers " + boxes[j].what + " "
                           + boxes[j].area.toString();

        return {};
    }

    /** What an expanded page shows: its labels' texts, its controls in order, and the boxes of
        its labels, page buttons and controls ("control n" the n-th control). */
    struct PageContents
    {
        juce::StringArray labels;
        std::vector<XControlBaseComponent*> controls;
        std::vector<Box> boxes;
    };

    PageContents xcontentsOf (XExpandableControlPanelContainer& page)
    {
        PageContents contents;

        for (auto* child : page.XgetChildren())
        {
            if (auto* label = dynamic_cast<XDrawingLabelComponent*> (child))
            {
                contents.labels.add (label->labelText);
                contents.boxes.push_back ({ { label->x, label->y, label->width, label->height }, "label \"" + label->labelText + "\"" });
            }
            else if (auto* button = dynamic_cast<XDrawingPageButtonComponent*> (child))
            {
                contents.boxes.push_back ({ { button->x, button->y, button->width, button->height },
                                            "page button \"" + button->buttonLabel + "\"" });
            }
            else if (auto* control = dynamic_cast<XControlBaseComponent*> (child))
            {
                contents.controls.push_back (control);
                contents.boxes.push_back ({ { control->x, control->y, control->width, control->height },
                                            "control " + juce::String ((int) contents.controls.size()) });
            }
        }

        return contents;
    }

    /** Whether one of the texts holds text. */
    bool xanyHolds (const juce::StringArray& texts, const juce::String& text)
    {
        for (auto& t : texts)
            if (t.contains (text))
                return true;

        return false;
    }
}

TEST_F (ModulePagesWalk, EveryPlaceableModuleHasAPageBoundToItsValuesAtEveryChannelCountWithoutOverlaps)
{
    const auto definitions = xdefinitionsWithPages();
    // The palette's modules and blocks with values, the device IO modules and the cards.
    EXPECT_GE (definitions.size(), 146);
    int walked = 0;

    for (auto* d : definitions)
    {

        for (const auto& counts : xcountsFor (*d))
        {
            SCOPED_TRACE (xdescribe (*d, counts).toStdString());
            auto module = xmodule (*d, counts);
            ASSERT_NE (module, nullptr);
            ASSERT_NE (module->currentValues, nullptr);

            juce::Array<XCompilableComponent*> modules { module.get() };
            auto page = XEditorPanel::XloadModulePage (d->name, modules, nullptr);
            ASSERT_NE (page, nullptr) << "no page";
            const auto contents = xcontentsOf (*page);
            std::set<int> reached;
            int controls = 0;

            for (auto* control : contents.controls)
            {
                ++controls;

                if (auto* graph = dynamic_cast<XControlGraphComponent*> (control))
                {
                    for (int type = 0; type < XControlGraphComponent::C_numTypes; ++type)
                        for (int kind = 0; kind < XControlGraphComponent::C_numKinds; ++kind)
                            for (auto* band : graph->bandParameters[type][kind])
                            {
                                const int key = band->XgenerateParamKey();
                                EXPECT_TRUE (module->currentValues->XhasKey (key))
                                    << "graph type " << type << " slot " << kind << " band " << (int) band->XgetDSPAuxID()
                                    << " parameter " << (int) band->XgetDSPParamID() << " has no value";
                                reached.insert (key);
                            }

                    continue;
                }

                ASSERT_FALSE (control->dspParameters.isEmpty()) << "control " << controls << " is bound to nothing";
                auto* identity = control->dspParameters.getFirst();
                EXPECT_EQ (identity->XgetModuleDefinitionName(), d->name);

                // A button on a page shows and switches a value: an action kind would send one
                // fixed value on every press.
                if (auto* button = dynamic_cast<XControlButtonComponent*> (control))
                    EXPECT_FALSE (XControlButtonComponent::XisActionKind (button->buttonType))
                        << "control " << controls << " is a button of action kind " << button->buttonType;
                const int key = identity->XgenerateParamKey();
                EXPECT_TRUE (module->currentValues->XhasKey (key))
                    << "control " << controls << " at (" << control->x << ", " << control->y << ") is bound to parameter "
                    << (int) identity->XgetDSPParamID() << " channel " << (int) identity->XgetDSPChannelID() << " aux "
                    << (int) identity->XgetDSPAuxID() << ", which the module does not hold";
                reached.insert (key);
            }

            EXPECT_GT (controls, 0);

            for (auto key : module->currentValues->XgetKeys())
                EXPECT_TRUE (reached.count (key) == 1) << "no control reaches value key " << juce::String::toHexString (key);

            if (! C_selfCaptionedPages.contains (d->name))
                for (auto& entry : d->parameters)
                {
                    auto& parameter = *entry.second;

                    if (parameter.notACurrentValue || parameter.duplicatePolicy == XParameterDefinition::policyNone)
                        continue;

                    EXPECT_TRUE (xanyHolds (contents.labels, parameter.name)) << "no label names \"" << parameter.name << "\"";
                }

            const auto overlap = xfirstOverlap (contents.boxes);
            EXPECT_TRUE (overlap.isEmpty()) << overlap;
            ++walked;

            // Once something failed, one channel count per definition is enough to report each fault.
            if (::testing::Test::HasFailure())
                break;
        }
    }

    EXPECT_GE (walked, 4 * 100);
}

// The pages a device schematic opens for several of its fixed modules at once: the mic/line pre
// (input, system and hardware module) and the device resource (CPU and system). The wall I/O
// boxes and the amplifier share one mic/line-pre page although their hardware modules differ:
// opened for one model it keeps that model's rows and no other's.
TEST_F (ModulePagesWalk, DevicePagesOfSeveralModulesBindEachControlToAValueOfTheirModulesAtEveryChannelCount)
{
    struct Case
    {
        const char* page;
        juce::StringArray modules;     // definition names, the first gives the channel count
        juce::StringArray shown;       // label texts that must be on the page
        juce::StringArray hidden;      // label texts of other models that must not
    };

    const juce::StringArray kemo { "InACor_0", "CORSYS10" };
    auto with = [] (juce::StringArray names, const char* hardware) { names.add (hardware); return names; };

    const Case cases[] = {
        { "Kemo_HW", with (kemo, "KMOXLR_0"), { "Master Gain", "Input Gain", "Phantom Power" }, { "Pairing", "USB Volume", "Amplifier Gain" } },
        { "Kemo_HW", with (kemo, "KMOUSB_0"), { "Input Gain", "USB Volume" }, { "Phantom Power", "Pairing", "Output Mode" } },
        { "Kemo_HW", with (kemo, "KMOBT__0"), { "Input Gain", "Pairing" }, { "Phantom Power", "USB Volume", "Output Power" } },
        { "Kemo_HW", with (kemo, "AUREL_A0"), { "Amplifier Gain", "Output Mode", "Output Power" }, { "Input Gain", "Phantom Power", "Pairing" } },
        { "Devozi_HW", with (kemo, "CORANLG0"), {}, {} },
        { "Virentol_16HW", { "InAnlg_0", "SYSTEM_0", "ANALOG_0" }, {}, {} },
        { "DeviceResource", { "CPU____0", "SYSTEM_0" }, {}, {} },
        { "DevoziDeviceResource", { "CORCPU_0", "CORSYS10" }, {}, {} },
    };

    for (const auto& c : cases)
    {
        for (int n : { 1, 2, 8, 64 })
        {
            SCOPED_TRACE ((juce::String (c.page) + " with " + c.modules.joinIntoString (", ") + ", " + juce::String (n)
                           + " channels").toStdString());

            std::vector<std::unique_ptr<XCompilableComponent>> owned;
            juce::Array<XCompilableComponent*> modules;

            for (auto& name : c.modules)
            {
                auto* d = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (name));
                ASSERT_NE (d, nullptr) << name;
                owned.push_back (xmodule (*d, { d->inputChoices.isEmpty() ? 0 : n, 0, 0 }));
                ASSERT_NE (owned.back(), nullptr) << name;
                modules.add (owned.back().get());
            }

            auto page = XEditorPanel::XloadModulePage (c.page, modules, nullptr);
            ASSERT_NE (page, nullptr) << "no page";
            const auto contents = xcontentsOf (*page);
            std::map<juce::String, std::set<int>> channelsOfPerChannelRows;
            int controls = 0;

            for (auto* control : contents.controls)
            {
                ++controls;
                ASSERT_FALSE (control->dspParameters.isEmpty()) << "control " << controls << " is bound to nothing";
                auto* identity = control->dspParameters.getFirst();
                const auto& definitionName = identity->XgetModuleDefinitionName();
                const int at = c.modules.indexOf (definitionName);
                ASSERT_GE (at, 0) << "control " << controls << " is bound to " << definitionName << ", not one of the page's modules";

                if (auto* button = dynamic_cast<XControlButtonComponent*> (control))
                    EXPECT_FALSE (XControlButtonComponent::XisActionKind (button->buttonType))
                        << "control " << controls << " is a button of action kind " << button->buttonType;
                const int channel = identity->XgetDSPChannelID();
                EXPECT_TRUE (modules[at]->currentValues->XhasKey (identity->XgenerateParamKey()))
                    << "control " << controls << " is bound to " << definitionName << " parameter " << (int) identity->XgetDSPParamID()
                    << " channel " << channel << " module type " << (int) identity->XgetDSPModType() << ", which the module does not hold";

                if (channel != 255)
                    channelsOfPerChannelRows[definitionName + "/" + juce::String ((int) identity->XgetDSPParamID())].insert (channel);
            }

            EXPECT_GT (controls, 0);

            // Every per-channel row has one control per channel, in channel order from 0.
            for (auto& [row, channels] : channelsOfPerChannelRows)
            {
                EXPECT_EQ ((int) channels.size(), n) << row;
                EXPECT_EQ (channels.empty() ? -1 : *channels.rbegin(), n - 1) << row;
            }

            for (auto& text : c.shown)
                EXPECT_TRUE (xanyHolds (contents.labels, text)) << "no label \"" << text << "\"";

            for (auto& text : c.hidden)
                EXPECT_FALSE (xanyHolds (contents.labels, text)) << "label \"" << text << "\" of another model";

            const auto overlap = xfirstOverlap (contents.boxes);
            EXPECT_TRUE (overlap.isEmpty()) << overlap;

            if (::testing::Test::HasFailure())
                break;
        }
    }
}

// The blocks of an outside DSP design hold no current values of ours: their page binds each
// control by the block's handle, per channel with the channel as the handle's offset, and shows
// the definition's default while offline.
TEST_F (ModulePagesWalk, TheBlocksOfAnOutsideDesignBindEveryControlByHandleToTheirChannelsAtEveryChannelCount)
{
    for (const char* name : { "AW_TONE", "AW_SCALER", "AW_METER" })
    {
        auto* d = dynamic_cast<XAWDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (name));
        ASSERT_NE (d, nullptr) << name;

        for (int n : { 1, 2, 8, XAWDSPModuleComponent::C_maxChannelCount })
        {
            SCOPED_TRACE ((juce::String (name) + ", " + juce::String (n) + " channels").toStdString());
            auto module = XBaseObject::XcreateObjectOfClass<XAWDSPModuleComponent> ((QueltaObjectID) d->definitionID, nullptr, nullptr);
            ASSERT_NE (module, nullptr);
            module->channelCount = n;
            module->XsetName ("Walked");
            ASSERT_EQ (module->XgetModuleDefinitionName(), juce::String (name)) << "the block names no page";

            juce::Array<XCompilableComponent*> modules { module.get() };
            auto page = XEditorPanel::XloadModulePage (module->XgetModuleDefinitionName(), modules, nullptr);
            ASSERT_NE (page, nullptr) << "no page";
            const auto contents = xcontentsOf (*page);
            std::map<juce::String, std::multiset<int>> offsetsByHandle;
            int controls = 0;

            for (auto* control : contents.controls)
            {
                ++controls;
                EXPECT_EQ (control->controlType, 5) << "control " << controls << " is not bound by handle";
                ASSERT_EQ (control->dspParameters.size(), 1) << "control " << controls;
                auto* identity = dynamic_cast<XDSPMarvessaParameterID*> (control->dspParameters.getFirst());
                ASSERT_NE (identity, nullptr) << "control " << controls;
                EXPECT_EQ (identity->XgetModuleDefinitionName(), juce::String (name));
                EXPECT_EQ (identity->XgetAWModuleName(), juce::String ("Walked")) << "the handle names the placed block";

                auto* parameter = d->XgetParameterByHandle (identity->handle);
                ASSERT_NE (parameter, nullptr) << "control " << controls << " names the unknown handle " << identity->handle;
                EXPECT_EQ (control->parameterDefinition, parameter) << identity->handle << ": range and names from the definition";
                EXPECT_TRUE (control->dspValue == parameter->defaultValue)
                    << identity->handle << " shows " << control->dspValue.toString() << " offline, not the default "
                    << parameter->defaultValue.toString();
                EXPECT_TRUE (identity->XgetProtocolTargetText().contains ("/Walked/" + identity->handle + "/"
                                                                          + juce::String (identity->offset) + "/"))
                    << identity->XgetProtocolTargetText();
                offsetsByHandle[identity->handle].insert (identity->offset);
            }

            EXPECT_GT (controls, 0);

            // Each value of the block has its control: one for a block-wide value, one per
            // channel, offsets 0 to n - 1, for a value per channel.
            for (auto& [number, parameter] : d->parameters)
            {
                auto* aw = dynamic_cast<XAWDSPParameterDefinition*> (parameter.get());
                ASSERT_NE (aw, nullptr);
                const auto& offsets = offsetsByHandle[aw->handle];

                if (parameter->duplicatePolicy == XParameterDefinition::policyChannel)
                {
                    EXPECT_EQ ((int) offsets.size(), n) << aw->handle;
                    EXPECT_EQ (std::set<int> (offsets.begin(), offsets.end()).size(), offsets.size()) << aw->handle << " twice on a channel";
                    EXPECT_EQ (offsets.empty() ? -1 : *offsets.begin(), 0) << aw->handle;
                    EXPECT_EQ (offsets.empty() ? -1 : *offsets.rbegin(), n - 1) << aw->handle;
                }
                else if (parameter->duplicatePolicy == XParameterDefinition::policyModule)
                {
                    EXPECT_EQ (offsets, std::multiset<int> { 0 }) << aw->handle;
                }

                EXPECT_TRUE (xanyHolds (contents.labels, parameter->name)) << "no label names \"" << parameter->name << "\"";
            }

            const auto overlap = xfirstOverlap (contents.boxes);
            EXPECT_TRUE (overlap.isEmpty()) << overlap;

            if (::testing::Test::HasFailure())
                break;
        }
    }
}

// The router's Source list names one of the module's inputs: "None" and "Input 1" to "Input n"
// for a router of n inputs, on every output's copy of the list.
TEST_F (ModulePagesWalk, TheRoutersSourceListOffersTheModulesInputsOnly)
{
    auto* d = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (juce::String ("Router_0")));
    ASSERT_NE (d, nullptr);

    for (const auto& counts : { Counts { 1, 2, 0 }, Counts { 4, 3, 0 }, Counts { 64, 1, 0 } })
    {
        SCOPED_TRACE (xdescribe (*d, counts).toStdString());
        auto module = xmodule (*d, counts);
        ASSERT_NE (module, nullptr);
        ASSERT_EQ (module->numInGroups, counts.inputs);
        juce::Array<XCompilableComponent*> modules { module.get() };
        auto page = XEditorPanel::XloadModulePage ("Router_0", modules, nullptr);
        ASSERT_NE (page, nullptr);
        int sources = 0;

        for (auto* control : xcontentsOf (*page).controls)
            if (! control->dspParameters.isEmpty() && control->dspParameters.getFirst()->XgetDSPParamID() == 0)
            {
                ++sources;
                EXPECT_EQ (control->uiMax, counts.inputs);
            }

        EXPECT_EQ (sources, counts.outputs);
    }
}
