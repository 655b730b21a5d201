#pragma once

#include "foundation/text/XLabelText.h"

/**
    The fixed tables of text ids that other classes read: choice lists built from label rows,
    the palette's category captions, the property grid's names and tooltips, and the runs of rows
    that a reader picks by adding a state to a base id.

    The ids are row numbers of XLabelText, XLiteral or XTooltips. Their values, their order and
    their positions are part of the tables' interface: a choice list shows entry n as item n + 1
    and stores entry n of its parallel value table, so neither table may be reordered on its own.
    Each namespace is named after the class that reads it (without the leading X) and says what
    the entries mean. An id of C_noText stands for "no text".

    Constant data, complete before main; any thread may read it.

    @see XLabelText, XLiteral, XTooltips
*/
namespace XTextIDTables
{
    /** Marks an entry that has no row of its table. */
    constexpr int C_noText = -1;

    /** A name or tooltip built from one row read in the current language followed directly by a
        fixed, untranslated suffix (often empty). With id C_noText the suffix alone is the text.
        With withoutColon the row's text is taken without the colon (and the blanks before it)
        that ends it: a caption whose row also serves as a field's name. */
    struct XTextIDWithSuffix
    {
        int id;
        const char* suffix;
        bool withoutColon = false;
    };

    //==============================================================================
    /** XComponentSelectionDisplay (the component palette): the captions and sort keys of its
        category branches. Entry n of the three tables belongs together: a category keyword of
        the definitions' CAT1/CAT2 attributes (matched exactly, with letter case), the label id of
        the branch caption and the branch's display order (ascending). The palette walks the
        entries in table order; "CONFERENCING" stands twice, label 872 first, then label 960. */
    namespace ComponentSelectionDisplay
    {
        constexpr int C_numCategories = 54;

        extern const char* const C_categories[C_numCategories];
        extern const XLabelTextID C_categoriesLabels[C_numCategories];
        extern const int C_categoriesDisplayOrder[C_numCategories];

        /** The display order of a keyword that no entry holds (it becomes its own caption). */
        constexpr int C_unlistedCategoryDisplayOrder = 900;
    }

    //==============================================================================
    /** XZuvovazPreferenceGeneralScreen (general page of the preferences): two choice lists.
        Item n + 1 of a list shows label entry n and stores time entry n, in seconds. */
    namespace ZuvovazPreferenceGeneralScreen
    {
        /** Device offline detection interval, stored as OFFLINE_TORANCE. */
        constexpr int C_numOfflineTorances = 3;
        extern const XLabelTextID C_offlineToranceName[C_numOfflineTorances];
        extern const int C_offlineToranceTime[C_numOfflineTorances];

        /** Device polling interval, stored as DSP_3RD_PARTY_PERIODIC_READ (0 switches polling off). */
        constexpr int C_num3rdPartySyncs = 7;
        extern const XLabelTextID C_3rdPartySyncName[C_num3rdPartySyncs];
        extern const int C_3rdPartySyncTime[C_num3rdPartySyncs];
    }

    /** XZuvovazPreferenceEditingScreen (look-and-feel page of the preferences): two choice lists.
        Item n + 1 shows label entry n and stores number entry n. */
    namespace ZuvovazPreferenceEditingScreen
    {
        /** Drawing while moving, stored as ZUVOVAZ_EDITING_SIMPLIFY_COUNT: above this many
            selected objects the editors draw rectangles; 0 always draws objects in full. */
        constexpr int C_numSimpleEditGUIs = 3;
        extern const XLabelTextID C_simpleEditGUIName[C_numSimpleEditGUIs];
        extern const int C_simpleEditGUINum[C_numSimpleEditGUIs];

        /** Font size, from "Huge" to "Small"; the numbers are font size indexes, not points. */
        constexpr int C_numFontSizes = 6;
        extern const XLabelTextID C_fontSizeName[C_numFontSizes];
        extern const int C_fontSizeNum[C_numFontSizes];
    }

    /** XZuvovazPreferenceDebugScreen (debug page of the preferences): the log level list.
        Item n + 1 shows label entry n and sets the logger's level to level entry n. */
    namespace ZuvovazPreferenceDebugScreen
    {
        constexpr int C_numDebugLevels = 5;
        extern const XLabelTextID C_debugLevelName[C_numDebugLevels];
        extern const int C_debugLevelNum[C_numDebugLevels];
    }

    //==============================================================================
    /** XZuvovaz3rdPartyScreen (the 3rd-party command editor of a control): three choice lists
        whose item n + 1 stands for the type n (no value table), and the TCP connection test. */
    namespace Zuvovaz3rdPartyScreen
    {
        constexpr int C_numTransportTypes = 2;
        extern const XLabelTextID C_transportTypeNameID[C_numTransportTypes];

        constexpr int C_numCheckSumTypes = 4;
        extern const XLabelTextID C_checkSumTypeNameID[C_numCheckSumTypes];

        constexpr int C_numValueFormats = 6;
        extern const XLabelTextID C_valueFormatNameID[C_numValueFormats];

        /** Status line of the TCP connection test, by test state: 0 not started, 1 in progress,
            2 succeeded, 3 failed. A state outside 0 to 3 shows entry 0. The rows are one run. */
        constexpr int C_numTcpTestStates = 4;
        extern const XLabelTextID C_tcpTestStatusLabel[C_numTcpTestStates];
    }

    /** XDSP3rdPartyConfigData: the name of a 3rd-party control value's data type, indexed by the
        data type 0 to 3 ("None", "Boolean", "String", "Number"). */
    namespace DSP3rdPartyConfigData
    {
        constexpr int C_numDataTypes = 4;
        extern const XLabelTextID C_typeNameID[C_numDataTypes];
    }

    //==============================================================================
    /** XVirentolDeviceProxy: the message ids of its connectivity tests, one per test state in
        order ready, in progress, OK, failed; the network page shows the row of each test's state. */
    namespace VirentolDeviceProxy
    {
        constexpr int C_numTestStates = 4;
        extern const int C_testStatusMessageID[C_numTestStates];

        /** The message both test lines show when the device has no Virentol proxy. */
        constexpr int C_noProxyTestStatusMessageID = 59;
    }

    /** XDevoziDeviceProxy: the status line of a USB recovery, message entry 0 for recovery type 2
        (the main board), entry 1 for every other type. The two rows are one run. */
    namespace DevoziDeviceProxy
    {
        constexpr int C_mainBoardRecoveryType = 2;
        extern const int C_usbRecoveryStatusMessageID[2];
    }

    /** XDanteDeviceSetupGeneralScreen: the note where the Dante module cannot be rebooted,
        message entry 0 while capability bit 1 (value 2) of the Dante interface is set, entry 1
        while it is clear or the device has no Dante interface. The two rows are one run. */
    namespace DanteDeviceSetupGeneralScreen
    {
        extern const int C_rebootNoteMessageID[2];
    }

    /** XDanteDeviceSetupConfigScreen: the six unicast latency choices, one radio group; choice n
        shows label entry n and sets the latency to entry n, in microseconds. */
    namespace DanteDeviceSetupConfigScreen
    {
        constexpr int C_numUnicastLatencies = 6;
        extern const XLabelTextID C_unicastLatencyName[C_numUnicastLatencies];
        extern const int C_unicastLatencyMicroseconds[C_numUnicastLatencies];
    }

    /** XZuvovazGoOnlineScreen (device list of the going-online dialog): a device's action text,
        label entry 0 while its load box is ticked, entry 1 while it is not (the reader computes
        the last entry's id minus the tick state). The two rows are one run. */
    namespace ZuvovazGoOnlineScreen
    {
        extern const XLabelTextID C_loadActionLabel[2];
    }

    /** XVirentolService: the captions of transfer steps, passed as XLabelTextID arguments to its
        chunked transfer, which reads the row for every progress report. */
    namespace VirentolService
    {
        constexpr XLabelTextID C_readAllDSPValuesCaption = 256;
        constexpr XLabelTextID C_loadNetlistCaption = 257;
        constexpr XLabelTextID C_readNetlistCaption = 258;
        constexpr XLabelTextID C_loadSchematicCaption = 259;
        constexpr XLabelTextID C_readSchematicCaption = 260;
        constexpr XLabelTextID C_loadPresetsCaption = 261;
        constexpr XLabelTextID C_readPresetDataCaption = 262;
        constexpr XLabelTextID C_loadMiniPanelCaption = 279;
        constexpr XLabelTextID C_readMiniPanelConfigCaption = 280;
        constexpr XLabelTextID C_loadFileCaption = 281;
        constexpr XLabelTextID C_read3rdPartyConfigCaption = 488;
        constexpr XLabelTextID C_write3rdPartyConfigCaption = 489;
        constexpr XLabelTextID C_firmwareTransferCaption = 623;
    }

    /** XDevoziService and the Devozi DSP device proxy: the captions of their transfer steps. */
    namespace DevoziService
    {
        constexpr XLabelTextID C_readCurrentDSPValuesCaption = 256;
        constexpr XLabelTextID C_loadNetlistCaption = 257;
        constexpr XLabelTextID C_readNetlistCaption = 258;
        constexpr XLabelTextID C_loadSchematicCaption = 259;
        constexpr XLabelTextID C_onlineCheckCaption = 260;
        constexpr XLabelTextID C_loadPresetsCaption = 261;
        constexpr XLabelTextID C_readPresetDataCaption = 262;
        constexpr XLabelTextID C_loadFileCaption = 281;
        constexpr XLabelTextID C_readFileCaption = 282;
        constexpr XLabelTextID C_loadGroupListCaption = 697;
        constexpr XLabelTextID C_loadCardConfigurationCaption = 832;
    }

    //==============================================================================
    /** XObjectPropertyDisplay (the property grid): where its group titles and property names
        come from when it fills C_GroupName and C_PropertyName, the tooltip of each property's
        name label, and the two choice lists whose texts are label rows. */
    namespace ObjectPropertyDisplay
    {
        /** Group titles by group number; group 37 is the fixed text "SuperUser", and the last
            entry stays empty. */
        constexpr int C_numGroups = 44;
        extern const XTextIDWithSuffix C_GroupNameSource[C_numGroups];

        /** Property names by property id: the label row followed by its suffix ("A", "B" for the
            memory banks, "1" to "24" for the card slots). */
        constexpr int C_numProperties = 211;
        extern const XTextIDWithSuffix C_PropertyNameSource[C_numProperties];

        /** Tooltips of the name labels by property id: a tooltip row followed by its suffix
            (the core number of the resource-usage rows), or C_noText where a property has none. */
        extern const XTextIDWithSuffix C_PropertyTooltipSource[C_numProperties];

        /** Choices of the master-enable properties: item n + 1 shows label entry n, value entry n. */
        extern const XLabelTextID C_masterEnableStringLabel[2];
        extern const int C_masterEnableID[2];

        /** Choices of a mini-panel button's mode property, toggle first. */
        extern const XLabelTextID C_miniButtonActionStringLabel[2];
        extern const int C_miniButtonActionID[2];
    }

    //==============================================================================
    /** XNVDeviceGUIComponent and the tiles derived from it (network view): the tooltips a tile
        chooses by the device's state. */
    namespace NVDeviceGUIComponent
    {
        /** The open-device button of Virentol DSP, Devozi DSP and Devozi KPL I/O tiles, by state:
            0 not online, 1 not ready, 2 firmware unsupported, 3 password not validated, 4 ready
            (the button is enabled in state 4 only). The rows are one run. */
        constexpr int C_numOpenDeviceStates = 5;
        extern const int C_openDeviceButtonTooltip[C_numOpenDeviceStates];

        /** The states a Marvessa DSP tile uses, of the five above. */
        extern const int C_marvessaOpenDeviceStates[3];

        /** A Devozi KPL I/O tile's button while the device's settings differ from this version. */
        constexpr int C_reloadDeviceSettingsTooltip = 225;

        /** A Virentol or Devozi tile while its password is not validated, and once it is. */
        constexpr int C_passwordNotValidatedTooltip = 26;
        constexpr int C_passwordValidatedTooltip = 32;

        /** The status label by ready status: 3 "No Data"; 2 "TCP Error" when a local address is in
            the device's subnet, otherwise "IP Issue". Labels of the caption and its tooltip. */
        constexpr XLabelTextID C_noDataLabel = 784;
        constexpr int C_noDataTooltip = 175;
        constexpr XLabelTextID C_tcpErrorLabel = 782;
        constexpr int C_tcpErrorTooltip = 174;
        constexpr XLabelTextID C_ipIssueLabel = 785;
        constexpr int C_ipIssueTooltip = 176;
    }

    /** XTitleBar: the tooltip of each image button by button kind (QueltaTitleBarButtons 0 to
        13); kinds 2 and 3 have no tooltip and kinds 11 and 12 make no button. */
    namespace TitleBar
    {
        constexpr int C_numButtonKinds = 14;
        extern const int C_buttonTooltip[C_numButtonKinds];
    }

    /** XTreeLeafItem: the tooltip ids that the palette, preset lists and page trees give their
        items; the item reads its row when the tree asks for the tooltip. */
    namespace TreeLeafItem
    {
        constexpr int C_definitionItemTooltip = 9;          // palette definitions, installed Lua drivers
        constexpr int C_luaDriverNotInstalledTooltip = 211;
        constexpr int C_luaDriverInstallingTooltip = 212;
        constexpr int C_pageItemTooltip = 10;               // page tree of a multi-page editor
        constexpr int C_noPresetItemTooltip = 13;           // "No Preset Defined"
        constexpr int C_controlPresetItemTooltip = 14;
        constexpr int C_schedulerPresetItemTooltip = 33;
    }

    /** XGUIDSPPhysicalIOCardComponent: the tooltip of a card module's block by the module's
        class name; a class not listed (the serial card module among them) has none. */
    namespace GUIDSPPhysicalIOCardComponent
    {
        constexpr int C_numCardModuleClasses = 8;
        extern const char* const C_cardModuleClassName[C_numCardModuleClasses];
        extern const int C_cardModuleTooltip[C_numCardModuleClasses];
    }

    /** XDevoziDSPDeviceGUIComponent: the popup entries (and button tooltips) for the project's
        master web interface, master scheduler and master controller, in this order. */
    namespace DevoziDSPDeviceGUIComponent
    {
        extern const int C_masterFunctionTooltip[3];
    }
}
