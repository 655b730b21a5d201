#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "foundation/text/XLiteral.h"
#include "foundation/text/XTextIDTables.h"
#include "foundation/text/XTooltips.h"

namespace
{
    namespace T = XTextIDTables;

    enum class Table { label, message, tooltip };

    template <typename Entry, size_t N>
    std::vector<int> idsOf (const Entry (&table)[N])
    {
        return std::vector<int> (std::begin (table), std::end (table));
    }

    template <size_t N>
    std::vector<int> idsOf (const T::XTextIDWithSuffix (&table)[N])
    {
        std::vector<int> ids;

        for (auto& entry : table)
            ids.push_back (entry.id);

        return ids;
    }

    const juce::String& englishOf (Table table, int id)
    {
        switch (table)
        {
            case Table::label:   return XLabelText::C_LabelText[id][0];
            case Table::message: return XLiteral::C_Literal[id][0];
            case Table::tooltip: return XTooltips::C_Tooltips[id][0];
        }

        return XTextTable::XemptyText();
    }

    int numRowsOf (Table table)
    {
        switch (table)
        {
            case Table::label:   return XLabelText::C_numRows;
            case Table::message: return XLiteral::C_numRows;
            case Table::tooltip: return XTooltips::C_numRows;
        }

        return 0;
    }

    juce::String label (int id)  { return XLabelText::C_LabelText[id][0]; }

    /** The English text a name or tooltip source builds, as its owner will join it. */
    juce::String textOf (Table table, const T::XTextIDWithSuffix& source)
    {
        auto text = source.id == T::C_noText ? juce::String() : englishOf (table, source.id);

        if (source.withoutColon)
            text = text.trimEnd().trimCharactersAtEnd (":").trimEnd();

        return text + source.suffix;
    }

    int findCategory (const char* key)
    {
        for (int i = 0; i < T::ComponentSelectionDisplay::C_numCategories; ++i)
            if (std::string (T::ComponentSelectionDisplay::C_categories[i]) == key)
                return i;

        return -1;
    }
}

//==============================================================================
TEST (TextIDTables, EveryIdNamesARowWithAnEnglishText)
{
    struct IdTable { const char* name; Table table; std::vector<int> ids; bool mayHaveNoText; };

    namespace P = T::ObjectPropertyDisplay;
    namespace N = T::NVDeviceGUIComponent;
    namespace L = T::TreeLeafItem;
    namespace V = T::VirentolService;
    namespace D = T::DevoziService;

    const IdTable tables[] =
    {
        { "categoriesLabels", Table::label, idsOf (T::ComponentSelectionDisplay::C_categoriesLabels), false },
        { "offlineToranceName", Table::label, idsOf (T::ZuvovazPreferenceGeneralScreen::C_offlineToranceName), false },
        { "3rdPartySyncName", Table::label, idsOf (T::ZuvovazPreferenceGeneralScreen::C_3rdPartySyncName), false },
        { "simpleEditGUIName", Table::label, idsOf (T::ZuvovazPreferenceEditingScreen::C_simpleEditGUIName), false },
        { "fontSizeName", Table::label, idsOf (T::ZuvovazPreferenceEditingScreen::C_fontSizeName), false },
        { "debugLevelName", Table::label, idsOf (T::ZuvovazPreferenceDebugScreen::C_debugLevelName), false },
        { "transportTypeNameID", Table::label, idsOf (T::Zuvovaz3rdPartyScreen::C_transportTypeNameID), false },
        { "checkSumTypeNameID", Table::label, idsOf (T::Zuvovaz3rdPartyScreen::C_checkSumTypeNameID), false },
        { "valueFormatNameID", Table::label, idsOf (T::Zuvovaz3rdPartyScreen::C_valueFormatNameID), false },
        { "tcpTestStatusLabel", Table::label, idsOf (T::Zuvovaz3rdPartyScreen::C_tcpTestStatusLabel), false },
        { "typeNameID", Table::label, idsOf (T::DSP3rdPartyConfigData::C_typeNameID), false },
        { "unicastLatencyName", Table::label, idsOf (T::DanteDeviceSetupConfigScreen::C_unicastLatencyName), false },
        { "loadActionLabel", Table::label, idsOf (T::ZuvovazGoOnlineScreen::C_loadActionLabel), false },
        { "GroupNameSource", Table::label, idsOf (P::C_GroupNameSource), true },
        { "PropertyNameSource", Table::label, idsOf (P::C_PropertyNameSource), false },
        { "masterEnableStringLabel", Table::label, idsOf (P::C_masterEnableStringLabel), false },
        { "miniButtonActionStringLabel", Table::label, idsOf (P::C_miniButtonActionStringLabel), false },
        { "tile status labels", Table::label, { N::C_noDataLabel, N::C_tcpErrorLabel, N::C_ipIssueLabel }, false },
        { "Virentol transfer captions", Table::label,
          { V::C_readAllDSPValuesCaption, V::C_loadNetlistCaption, V::C_readNetlistCaption, V::C_loadSchematicCaption,
            V::C_readSchematicCaption, V::C_loadPresetsCaption, V::C_readPresetDataCaption, V::C_loadMiniPanelCaption,
            V::C_readMiniPanelConfigCaption, V::C_loadFileCaption, V::C_read3rdPartyConfigCaption,
            V::C_write3rdPartyConfigCaption, V::C_firmwareTransferCaption }, false },
        { "Devozi transfer captions", Table::label,
          { D::C_readCurrentDSPValuesCaption, D::C_loadNetlistCaption, D::C_readNetlistCaption, D::C_loadSchematicCaption,
            D::C_onlineCheckCaption, D::C_loadPresetsCaption, D::C_readPresetDataCaption, D::C_loadFileCaption,
            D::C_readFileCaption, D::C_loadGroupListCaption, D::C_loadCardConfigurationCaption }, false },

        { "testStatusMessageID", Table::message, idsOf (T::VirentolDeviceProxy::C_testStatusMessageID), false },
        { "noProxyTestStatusMessageID", Table::message, { T::VirentolDeviceProxy::C_noProxyTestStatusMessageID }, false },
        { "usbRecoveryStatusMessageID", Table::message, idsOf (T::DevoziDeviceProxy::C_usbRecoveryStatusMessageID), false },
        { "rebootNoteMessageID", Table::message, idsOf (T::DanteDeviceSetupGeneralScreen::C_rebootNoteMessageID), false },

        { "PropertyTooltipSource", Table::tooltip, idsOf (P::C_PropertyTooltipSource), true },
        { "openDeviceButtonTooltip", Table::tooltip, idsOf (N::C_openDeviceButtonTooltip), false },
        { "tile tooltips", Table::tooltip,
          { N::C_reloadDeviceSettingsTooltip, N::C_passwordNotValidatedTooltip, N::C_passwordValidatedTooltip,
            N::C_noDataTooltip, N::C_tcpErrorTooltip, N::C_ipIssueTooltip }, false },
        { "buttonTooltip", Table::tooltip, idsOf (T::TitleBar::C_buttonTooltip), true },
        { "tree items", Table::tooltip,
          { L::C_definitionItemTooltip, L::C_luaDriverNotInstalledTooltip, L::C_luaDriverInstallingTooltip,
            L::C_pageItemTooltip, L::C_noPresetItemTooltip, L::C_controlPresetItemTooltip,
            L::C_schedulerPresetItemTooltip }, false },
        { "cardModuleTooltip", Table::tooltip, idsOf (T::GUIDSPPhysicalIOCardComponent::C_cardModuleTooltip), false },
        { "masterFunctionTooltip", Table::tooltip, idsOf (T::DevoziDSPDeviceGUIComponent::C_masterFunctionTooltip), false },
    };

    for (auto& t : tables)
    {
        ASSERT_FALSE (t.ids.empty()) << t.name;

        for (size_t i = 0; i < t.ids.size(); ++i)
        {
            const int id = t.ids[i];

            if (t.mayHaveNoText && id == T::C_noText)
                continue;

            ASSERT_GE (id, 0) << t.name << " entry " << i;
            ASSERT_LT (id, numRowsOf (t.table)) << t.name << " entry " << i;
            EXPECT_TRUE (englishOf (t.table, id).isNotEmpty()) << t.name << " entry " << i << " row " << id;
        }
    }
}

//==============================================================================
TEST (TextIDTables, PaletteCategoriesPairKeywordsWithCaptionsAndOrders)
{
    namespace C = T::ComponentSelectionDisplay;

    static_assert (std::size (C::C_categories) == 54, "");
    static_assert (std::size (C::C_categoriesLabels) == std::size (C::C_categories), "");
    static_assert (std::size (C::C_categoriesDisplayOrder) == std::size (C::C_categories), "");

    EXPECT_STREQ (C::C_categories[0], "Quelta");
    EXPECT_EQ (C::C_categoriesLabels[0], 583);
    EXPECT_EQ (C::C_categoriesDisplayOrder[0], 10);
    EXPECT_STREQ (C::C_categories[53], "HIDDEN");
    EXPECT_EQ (C::C_categoriesLabels[53], 60);
    EXPECT_EQ (C::C_categoriesDisplayOrder[53], 0);

    // Every keyword with its caption label and, where it is fixed here, its display order (0: not checked).
    struct Case { const char* key; int labelId; int order; };

    const Case cases[] =
    {
        { "DEVOZI", 86, 0 }, { "VIRENTOL", 41, 0 }, { "ORDEL", 45, 0 }, { "VOSK", 49, 0 }, { "CONTROL", 50, 0 },
        { "MIXING_DEVICE", 64, 0 }, { "SIGNALS", 63, 0 }, { "AUDIO_METERS", 65, 0 }, { "DELAYS", 62, 0 },
        { "EQUALIZERS", 66, 0 }, { "FILTERS", 67, 0 }, { "MIXERS", 64, 0 }, { "DYNAMICS", 68, 0 },
        { "GENERATORS", 69, 0 }, { "LOGICS", 70, 0 }, { "CONTROLS", 73, 0 }, { "SLIDERS", 74, 0 },
        { "TOGGLES", 75, 0 }, { "METERS", 76, 0 }, { "DIALS", 77, 0 }, { "CTL_NETWORKIO", 103, 0 },
        { "USER_DEFINED", 173, 0 }, { "OTHERS", 72, 0 },
        { "Quelta", 583, 10 }, { "QUELTA_QV", 460, 106 }, { "PROCESSOR", 575, 107 }, { "DANTE_INTERFACE", 576, 110 },
        { "AMPLIFIER", 577, 113 }, { "MIC", 578, 114 }, { "SPEAKER", 579, 115 }, { "MEDIA_CENTER", 582, 116 },
        { "NETWORK", 580, 119 }, { "SPECIAL_PURPOSE", 581, 121 }, { "3RD_PARTY_CONTROL", 426, 400 },
        { "DRAWING_ELEMENTS", 411, 1002 },
        { "AUDIO_PROCESSOR", 724, 108 }, { "VIDEO_PROCESSOR", 725, 109 }, { "CTL_LOGICS", 789, 402 },
        { "CTL_PERCENTS", 790, 403 }, { "CTL_NUMERICS", 791, 404 }, { "CTL_BINARYS", 792, 405 },
        { "CTL_CONVERTORS", 793, 406 }, { "CTL_FEEDBACK", 795, 407 }, { "CTL_UI", 794, 408 },
        { "Q4", 852, 101 }, { "QUELTA_IO", 819, 102 }, { "NETWORK_ENDPOINT", 982, 111 }, { "USER_INTERFACE", 981, 118 },
        { "CONFERENCING", 872, 120 }, { "LEGACY", 983, 201 }, { "CTL_SCRIPT", 874, 1000 },
        { "IMAGE_ELEMENTS", 871, 1003 },
    };

    for (auto& c : cases)
    {
        const int index = findCategory (c.key);
        ASSERT_GE (index, 0) << c.key;
        EXPECT_EQ (C::C_categoriesLabels[index], c.labelId) << c.key;

        if (c.order != 0)
            EXPECT_EQ (C::C_categoriesDisplayOrder[index], c.order) << c.key;
    }

    // "CONFERENCING" stands twice, label 872 first; every other keyword once.
    int conferencing[2] {}, numConferencing = 0;

    for (int i = 0; i < C::C_numCategories; ++i)
    {
        const std::string key (C::C_categories[i]);

        if (key == "CONFERENCING")
        {
            ASSERT_LT (numConferencing, 2);
            conferencing[numConferencing++] = i;
        }
        else
        {
            EXPECT_EQ (findCategory (C::C_categories[i]), i) << key << " stands twice";
        }
    }

    ASSERT_EQ (numConferencing, 2);
    EXPECT_EQ (C::C_categoriesLabels[conferencing[0]], 872);
    EXPECT_EQ (C::C_categoriesDisplayOrder[conferencing[0]], 120);
    EXPECT_EQ (C::C_categoriesLabels[conferencing[1]], 960);
    EXPECT_EQ (C::C_categoriesDisplayOrder[conferencing[1]], 210);

    // Keywords match with letter case; same captions stay on their own rows.
    EXPECT_EQ (findCategory ("Speaker"), -1);
    EXPECT_EQ (label (C::C_categoriesLabels[findCategory ("SPEAKER")]), "Speakers");
    EXPECT_EQ (label (C::C_categoriesLabels[findCategory ("AUDIO_METERS")]), label (C::C_categoriesLabels[findCategory ("METERS")]));
    EXPECT_NE (C::C_categoriesLabels[findCategory ("AUDIO_METERS")], C::C_categoriesLabels[findCategory ("METERS")]);
    EXPECT_LT (C::C_categoriesDisplayOrder[findCategory ("CTL_FEEDBACK")], C::C_categoriesDisplayOrder[findCategory ("CTL_UI")]);
    EXPECT_EQ (label (795), "Data Feedback Modules");
    EXPECT_EQ (C::C_unlistedCategoryDisplayOrder, 900);
}

//==============================================================================
TEST (TextIDTables, PreferenceListsPairEachTextWithItsValue)
{
    struct Case
    {
        const char* name;
        std::vector<int> names, values;
        std::vector<int> expectedNames, expectedValues;
        std::vector<const char*> englishNames;
    };

    namespace G = T::ZuvovazPreferenceGeneralScreen;
    namespace E = T::ZuvovazPreferenceEditingScreen;
    namespace D = T::ZuvovazPreferenceDebugScreen;

    const Case cases[] =
    {
        { "offline torance", idsOf (G::C_offlineToranceName), idsOf (G::C_offlineToranceTime),
          { 266, 267, 268 }, { 3, 6, 12 }, { "3 seconds", "6 seconds", "12 seconds" } },
        { "polling", idsOf (G::C_3rdPartySyncName), idsOf (G::C_3rdPartySyncTime),
          { 269, 508, 507, 479, 270, 271, 272 }, { 0, 5, 10, 30, 60, 120, 300 },
          { "Disable", "5 Seconds", "10 Seconds", "30 Seconds", "1 Minute", "2 Minutes", "5 Minutes" } },
        { "simple edit", idsOf (E::C_simpleEditGUIName), idsOf (E::C_simpleEditGUINum),
          { 387, 388, 386 }, { 5, 10, 0 },
          { "If more than 5 objects selected, use rectangle as object when moving",
            "If more than 10 objects selected, use rectangle as object when moving",
            "Use full object draw when moving objects." } },
        { "font size", idsOf (E::C_fontSizeName), idsOf (E::C_fontSizeNum),
          { 865, 425, 416, 866, 417, 418 }, { 0, 4, 5, 1, 2, 3 },
          { "Huge", "Extra Large", "Large", "Normal", "Medium", "Small" } },
        { "debug level", idsOf (D::C_debugLevelName), idsOf (D::C_debugLevelNum),
          { 389, 390, 391, 392, 393 }, { 0, 1, 2, 3, 4 },
          { "Disable Log", "Log Error Only", "Log Error and Warning", "Log Info", "Log Debug Message" } },
        { "master enable", idsOf (T::ObjectPropertyDisplay::C_masterEnableStringLabel), idsOf (T::ObjectPropertyDisplay::C_masterEnableID),
          { 269, 721 }, { 1, 2 }, { "Disable", "Enable as Master" } },
        { "mini button action", idsOf (T::ObjectPropertyDisplay::C_miniButtonActionStringLabel), idsOf (T::ObjectPropertyDisplay::C_miniButtonActionID),
          { 781, 780 }, { 1, 2 }, { "Act as toggle button", "Act as action button" } },
        { "unicast latency", idsOf (T::DanteDeviceSetupConfigScreen::C_unicastLatencyName), idsOf (T::DanteDeviceSetupConfigScreen::C_unicastLatencyMicroseconds),
          { 366, 367, 368, 369, 370, 371 }, { 150, 250, 500, 1000, 2000, 5000 }, {} },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (c.names.size(), c.values.size()) << c.name;
        EXPECT_EQ (c.names, c.expectedNames) << c.name;
        EXPECT_EQ (c.values, c.expectedValues) << c.name;

        for (size_t i = 0; i < c.englishNames.size() && i < c.names.size(); ++i)
            EXPECT_EQ (label (c.names[i]), c.englishNames[i]) << c.name << " item " << i + 1;
    }

    // Item n stands for entry n - 1: the third font size (416) selects index 5, the fourth 1.
    EXPECT_EQ (E::C_fontSizeNum[2], 5);
    EXPECT_EQ (E::C_fontSizeNum[3], 1);
    EXPECT_EQ (G::C_3rdPartySyncTime[3], 30);
}

TEST (TextIDTables, ThirdPartyListsAndTheTcpTestRun)
{
    namespace S = T::Zuvovaz3rdPartyScreen;

    EXPECT_EQ (idsOf (S::C_transportTypeNameID), (std::vector<int> { 451, 452 }));
    EXPECT_EQ (idsOf (S::C_checkSumTypeNameID), (std::vector<int> { 453, 458, 459, 460 }));
    EXPECT_EQ (idsOf (S::C_valueFormatNameID), (std::vector<int> { 453, 466, 467, 468, 469, 460 }));
    EXPECT_EQ (idsOf (T::DSP3rdPartyConfigData::C_typeNameID), (std::vector<int> { 453, 492, 491, 490 }));

    EXPECT_EQ (label (S::C_transportTypeNameID[1]), "UDP/IP");
    EXPECT_EQ (label (S::C_valueFormatNameID[5]), "QV/QW Processors");

    const char* typeNames[] = { "None", "Boolean", "String", "Number" };
    for (int type = 0; type < T::DSP3rdPartyConfigData::C_numDataTypes; ++type)
        EXPECT_EQ (label (T::DSP3rdPartyConfigData::C_typeNameID[type]), typeNames[type]) << type;

    // The status line is 510 plus the state.
    for (int state = 0; state < S::C_numTcpTestStates; ++state)
        EXPECT_EQ (S::C_tcpTestStatusLabel[state], 510 + state);

    EXPECT_EQ (label (S::C_tcpTestStatusLabel[2]), "TCP Connection OK.");
}

TEST (TextIDTables, MessageAndLabelRunsKeepTheirOrder)
{
    EXPECT_EQ (idsOf (T::VirentolDeviceProxy::C_testStatusMessageID), (std::vector<int> { 56, 60, 57, 58 }));
    EXPECT_EQ (XLiteral::C_Literal[T::VirentolDeviceProxy::C_testStatusMessageID[1]][0], "Network test in progress...");
    EXPECT_EQ (XLiteral::C_Literal[T::VirentolDeviceProxy::C_noProxyTestStatusMessageID][0], "Network test not available.");

    // Runs read as a base id plus an offset.
    EXPECT_EQ (T::DevoziDeviceProxy::C_usbRecoveryStatusMessageID[0], 311);
    EXPECT_EQ (T::DevoziDeviceProxy::C_usbRecoveryStatusMessageID[1], 312);
    EXPECT_EQ (T::DanteDeviceSetupGeneralScreen::C_rebootNoteMessageID[0], 109);
    EXPECT_EQ (T::DanteDeviceSetupGeneralScreen::C_rebootNoteMessageID[1], 110);

    // The going-online action is 734 minus the tick state: ticked (1) shows 733.
    EXPECT_EQ (T::ZuvovazGoOnlineScreen::C_loadActionLabel[0], 734 - 1);
    EXPECT_EQ (T::ZuvovazGoOnlineScreen::C_loadActionLabel[1], 734 - 0);

    EXPECT_EQ (T::VirentolService::C_firmwareTransferCaption, 623);
    EXPECT_EQ (T::DevoziService::C_loadCardConfigurationCaption, 832);
}

//==============================================================================
TEST (TextIDTables, PropertyGridNamesComeFromTheirLabels)
{
    namespace P = T::ObjectPropertyDisplay;

    static_assert (std::size (P::C_GroupNameSource) == 44, "");
    static_assert (std::size (P::C_PropertyNameSource) == 211, "");
    static_assert (std::size (P::C_PropertyTooltipSource) == std::size (P::C_PropertyNameSource), "");

    // Groups: first, last, the fixed and the suffixed ones, and those read from this range.
    EXPECT_EQ (textOf (Table::label, P::C_GroupNameSource[0]), "Component");
    EXPECT_EQ (textOf (Table::label, P::C_GroupNameSource[42]), "Start Up Image");
    EXPECT_EQ (P::C_GroupNameSource[43].id, T::C_noText);
    EXPECT_EQ (textOf (Table::label, P::C_GroupNameSource[43]), "");
    EXPECT_EQ (P::C_GroupNameSource[37].id, T::C_noText);
    EXPECT_EQ (textOf (Table::label, P::C_GroupNameSource[37]), "SuperUser");
    EXPECT_EQ (textOf (Table::label, P::C_GroupNameSource[25]), "Resource Usage (Core 1)");
    EXPECT_EQ (textOf (Table::label, P::C_GroupNameSource[26]), "Resource Usage (Core 2)");

    const std::pair<int, int> groups[] = { { 7, 326 }, { 8, 328 }, { 9, 329 }, { 10, 337 }, { 12, 323 },
                                           { 14, 294 }, { 16, 293 }, { 20, 292 }, { 32, 207 }, { 30, 109 } };
    for (auto& g : groups)
        EXPECT_EQ (P::C_GroupNameSource[g.first].id, g.second) << "group " << g.first;

    // Properties: the pairs the label lists fix, and the card slots joined with their number.
    const std::pair<int, int> properties[] =
    {
        { 8, 395 }, { 43, 200 }, { 71, 208 }, { 72, 399 }, { 75, 295 }, { 78, 296 }, { 79, 297 },
        { 86, 322 }, { 87, 324 }, { 88, 325 }, { 96, 333 }, { 97, 334 }, { 98, 335 }, { 99, 336 },
        { 101, 330 }, { 102, 330 }, { 103, 331 }, { 104, 331 }, { 105, 332 }, { 106, 332 },
        { 107, 327 }, { 108, 327 }, { 109, 339 }, { 110, 339 }, { 111, 340 }, { 112, 340 },
        { 0, 113 }, { 210, 989 },
    };
    for (auto& p : properties)
    {
        EXPECT_EQ (P::C_PropertyNameSource[p.first].id, p.second) << "property " << p.first;
        EXPECT_STREQ (P::C_PropertyNameSource[p.first].suffix, "") << "property " << p.first;
    }

    for (int slot = 1; slot <= 24; ++slot)
    {
        auto& source = P::C_PropertyNameSource[113 + slot];
        EXPECT_EQ (source.id, 338) << slot;
        EXPECT_EQ (textOf (Table::label, source), "Card Slot " + juce::String (slot));
    }

    EXPECT_EQ (textOf (Table::label, P::C_PropertyNameSource[0]), "ID");
    EXPECT_EQ (textOf (Table::label, P::C_PropertyNameSource[46]), "Data Mem A");
    EXPECT_EQ (textOf (Table::label, P::C_PropertyNameSource[57]), "Instruction Mem B");
    EXPECT_EQ (textOf (Table::label, P::C_PropertyNameSource[58]), "External Mem ");
    EXPECT_EQ (textOf (Table::label, P::C_PropertyNameSource[210]), "Phantom Power");

    // Every label that the lists say names a property or a group is in the tables.
    auto holds = [] (const T::XTextIDWithSuffix* table, int size, int id)
    {
        for (int i = 0; i < size; ++i)
            if (table[i].id == id)
                return true;

        return false;
    };

    for (int id : { 829, 835, 836, 837, 839, 840, 845, 846, 848, 849, 859, 861, 862, 863, 875, 876, 877, 878,
                    879, 880, 881, 882, 883, 884, 886, 889, 890, 918, 919, 953, 959, 976, 977, 984, 987, 988, 989,
                    113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 126, 127, 128, 129, 130, 131,
                    134, 135, 136, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152,
                    160, 161, 162, 163, 164 })
        EXPECT_TRUE (holds (P::C_PropertyNameSource, P::C_numProperties, id)) << "property label " << id;

    for (int id : { 844, 860, 917, 961, 990, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 104, 106,
                    109, 111, 112 })
        EXPECT_TRUE (holds (P::C_GroupNameSource, P::C_numGroups, id)) << "group label " << id;
}

TEST (TextIDTables, PropertyGridTooltipsPairWithTheirProperties)
{
    namespace P = T::ObjectPropertyDisplay;

    // Ranges of properties against tooltip ids: a range of the same length pairs in order, a
    // single id serves each property of its range, C_noText marks properties without one.
    struct Range { int firstProperty, lastProperty, firstTooltip, lastTooltip; };

    const Range ranges[] =
    {
        { 0, 2, 43, 45 }, { 3, 4, 46, 46 }, { 5, 6, 47, 47 }, { 7, 12, 48, 53 }, { 13, 26, 56, 69 },
        { 27, 27, 69, 69 }, { 28, 28, 173, 173 }, { 29, 40, 70, 81 }, { 41, 41, 184, 184 }, { 42, 43, 82, 83 },
        { 60, 60, 92, 92 }, { 61, 62, 88, 89 }, { 69, 69, 191, 191 }, { 70, 99, 93, 122 }, { 100, 100, 227, 227 },
        { 101, 113, 123, 135 }, { 114, 121, 136, 136 }, { 122, 137, T::C_noText, T::C_noText },
        { 138, 168, 137, 167 }, { 169, 170, 189, 189 }, { 171, 172, 143, 144 }, { 173, 173, 190, 190 },
        { 174, 175, 223, 224 }, { 176, 177, 192, 193 }, { 178, 178, 197, 197 }, { 179, 179, 229, 229 },
        { 180, 182, 194, 196 }, { 183, 183, 201, 201 }, { 184, 198, 204, 204 }, { 199, 201, 208, 210 },
        { 202, 203, 213, 214 }, { 204, 204, T::C_noText, T::C_noText }, { 205, 205, 222, 222 },
        { 206, 206, 74, 74 }, { 207, 208, 72, 72 }, { 209, 209, 228, 228 }, { 210, 210, 230, 230 },
    };

    for (auto& r : ranges)
    {
        const bool paired = r.lastTooltip - r.firstTooltip == r.lastProperty - r.firstProperty;

        for (int property = r.firstProperty; property <= r.lastProperty; ++property)
        {
            auto& source = P::C_PropertyTooltipSource[property];
            const int expected = paired ? r.firstTooltip + (property - r.firstProperty) : r.firstTooltip;

            EXPECT_EQ (source.id, expected) << "property " << property;
            EXPECT_STREQ (source.suffix, "") << "property " << property;
        }
    }

    // The core resource rows hand out 84 to 87 in order, each followed by the core number; the
    // module's hand out 88 to 91; the remaining memories have no tooltip.
    for (int property = 44; property <= 51; ++property)
    {
        auto& source = P::C_PropertyTooltipSource[property];
        EXPECT_EQ (source.id, 84 + (property - 44) / 2) << property;
        EXPECT_STREQ (source.suffix, property % 2 == 0 ? "1." : "2.") << property;
    }

    for (int property : { 52, 53, 54, 55, 56, 57, 58, 59, 65, 66, 67, 68 })
        EXPECT_EQ (P::C_PropertyTooltipSource[property].id, T::C_noText) << property;

    EXPECT_EQ (P::C_PropertyTooltipSource[63].id, 90);
    EXPECT_EQ (P::C_PropertyTooltipSource[64].id, 91);

    // The core number follows the row's own trailing blank, in every language that has the cell.
    EXPECT_EQ (XTooltips::C_Tooltips[P::C_PropertyTooltipSource[45].id][3] + P::C_PropertyTooltipSource[45].suffix,
               "DSP Prozessorauslastung (MIPS) in Kern 2.");
    EXPECT_EQ (textOf (Table::tooltip, P::C_PropertyTooltipSource[44]), "DSP processing resource usage (MIPS) in core 1.");

    // Rows that the grid does not use.
    for (auto& source : P::C_PropertyTooltipSource)
        for (int unused : { 54, 55, 187, 188 })
            EXPECT_NE (source.id, unused);
}

//==============================================================================
TEST (TextIDTables, TileTitleBarTreeAndCardTooltips)
{
    namespace N = T::NVDeviceGUIComponent;

    for (int state = 0; state < N::C_numOpenDeviceStates; ++state)
        EXPECT_EQ (N::C_openDeviceButtonTooltip[state], state);

    EXPECT_EQ (idsOf (N::C_marvessaOpenDeviceStates), (std::vector<int> { 0, 1, 4 }));
    EXPECT_EQ (XTooltips::C_Tooltips[N::C_openDeviceButtonTooltip[1]][0], "Device not Ready.");
    EXPECT_EQ (label (N::C_tcpErrorLabel), "TCP Error");

    EXPECT_EQ (idsOf (T::TitleBar::C_buttonTooltip),
               (std::vector<int> { 37, 17, T::C_noText, T::C_noText, 21, 22, 18, 19, 38, 40, 39, T::C_noText, T::C_noText, 41 }));
    EXPECT_EQ (XTooltips::C_Tooltips[T::TitleBar::C_buttonTooltip[8]][0], "Maximize Window");

    EXPECT_EQ (T::TreeLeafItem::C_definitionItemTooltip, 9);
    EXPECT_EQ (T::TreeLeafItem::C_schedulerPresetItemTooltip, 33);

    namespace G = T::GUIDSPPhysicalIOCardComponent;

    auto tooltipOfClass = [] (const char* name)
    {
        for (int i = 0; i < G::C_numCardModuleClasses; ++i)
            if (std::string (G::C_cardModuleClassName[i]) == name)
                return G::C_cardModuleTooltip[i];

        return (int) T::C_noText;
    };

    EXPECT_EQ (tooltipOfClass ("XDSPTriggerActionIOCardComponent"), 179);
    EXPECT_EQ (tooltipOfClass ("XDSPLogicPhysicalIOCardComponent"), 182);
    EXPECT_EQ (tooltipOfClass ("XDSPRelayPhysicalOutputCardComponent"), 182);
    EXPECT_EQ (tooltipOfClass ("XDSPNetworkControlPhysicalIOCardComponent"), 203);
    EXPECT_EQ (tooltipOfClass ("XDSPSerialPhysicalIOCardComponent"), T::C_noText);

    EXPECT_EQ (idsOf (T::DevoziDSPDeviceGUIComponent::C_masterFunctionTooltip), (std::vector<int> { 34, 35, 36 }));
}
