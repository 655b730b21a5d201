#include "foundation/text/XTextIDTables.h"

// The entries below are row numbers of the text tables. Keep each table's order: readers index
// them by choice, state or position, and parallel tables pair entry by entry.

namespace XTextIDTables
{
//==============================================================================
namespace ComponentSelectionDisplay
{
    const char* const C_categories[C_numCategories] =
    {
        "Quelta", "DEVOZI", "Q4", "QUELTA_IO", "VIRENTOL", "ORDEL", "VOSK", "QUELTA_QV",
        "PROCESSOR", "AUDIO_PROCESSOR", "VIDEO_PROCESSOR", "DANTE_INTERFACE", "NETWORK_ENDPOINT",
        "MIXING_DEVICE", "AMPLIFIER", "MIC", "SPEAKER", "MEDIA_CENTER", "CONTROL", "USER_INTERFACE",
        "NETWORK", "CONFERENCING", "SPECIAL_PURPOSE", "LEGACY", "SIGNALS", "AUDIO_METERS", "DELAYS",
        "EQUALIZERS", "FILTERS", "MIXERS", "DYNAMICS", "GENERATORS", "CONFERENCING", "LOGICS",
        "CONTROLS", "SLIDERS", "TOGGLES", "METERS", "DIALS", "3RD_PARTY_CONTROL", "CTL_NETWORKIO",
        "CTL_LOGICS", "CTL_PERCENTS", "CTL_NUMERICS", "CTL_BINARYS", "CTL_CONVERTORS", "CTL_FEEDBACK",
        "CTL_UI", "CTL_SCRIPT", "USER_DEFINED", "DRAWING_ELEMENTS", "IMAGE_ELEMENTS", "OTHERS", "HIDDEN",
    };

    const XLabelTextID C_categoriesLabels[C_numCategories] =
    {
        583, 86, 852, 819, 41, 45, 49, 460, 575, 724, 725, 576, 982, 64, 577, 578, 579, 582, 50, 981,
        580, 872, 581, 983, 63, 65, 62, 66, 67, 64, 68, 69, 960, 70, 73, 74, 75, 76, 77, 426, 103,
        789, 790, 791, 792, 793, 795, 794, 874, 173, 411, 871, 72, 60,
    };

    const int C_categoriesDisplayOrder[C_numCategories] =
    {
        10, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
        118, 119, 120, 121, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 300, 301, 302, 303,
        304, 400, 401, 402, 403, 404, 405, 406, 407, 408, 1000, 1001, 1002, 1003, 1004, 0,
    };
}

//==============================================================================
namespace ZuvovazPreferenceGeneralScreen
{
    const XLabelTextID C_offlineToranceName[C_numOfflineTorances] = { 266, 267, 268 };
    const int C_offlineToranceTime[C_numOfflineTorances] = { 3, 6, 12 };

    const XLabelTextID C_3rdPartySyncName[C_num3rdPartySyncs] = { 269, 508, 507, 479, 270, 271, 272 };
    const int C_3rdPartySyncTime[C_num3rdPartySyncs] = { 0, 5, 10, 30, 60, 120, 300 };
}

namespace ZuvovazPreferenceEditingScreen
{
    const XLabelTextID C_simpleEditGUIName[C_numSimpleEditGUIs] = { 387, 388, 386 };
    const int C_simpleEditGUINum[C_numSimpleEditGUIs] = { 5, 10, 0 };

    const XLabelTextID C_fontSizeName[C_numFontSizes] = { 865, 425, 416, 866, 417, 418 };
    const int C_fontSizeNum[C_numFontSizes] = { 0, 4, 5, 1, 2, 3 };
}

namespace ZuvovazPreferenceDebugScreen
{
    const XLabelTextID C_debugLevelName[C_numDebugLevels] = { 389, 390, 391, 392, 393 };
    const int C_debugLevelNum[C_numDebugLevels] = { 0, 1, 2, 3, 4 };
}

//==============================================================================
namespace Zuvovaz3rdPartyScreen
{
    const XLabelTextID C_transportTypeNameID[C_numTransportTypes] = { 451, 452 };
    const XLabelTextID C_checkSumTypeNameID[C_numCheckSumTypes] = { 453, 458, 459, 460 };
    const XLabelTextID C_valueFormatNameID[C_numValueFormats] = { 453, 466, 467, 468, 469, 460 };
    const XLabelTextID C_tcpTestStatusLabel[C_numTcpTestStates] = { 510, 511, 512, 513 };
}

namespace DSP3rdPartyConfigData
{
    const XLabelTextID C_typeNameID[C_numDataTypes] = { 453, 492, 491, 490 };
}

//==============================================================================
namespace VirentolDeviceProxy
{
    const int C_testStatusMessageID[C_numTestStates] = { 56, 60, 57, 58 };
}

namespace DevoziDeviceProxy
{
    const int C_usbRecoveryStatusMessageID[2] = { 311, 312 };
}

namespace DanteDeviceSetupGeneralScreen
{
    const int C_rebootNoteMessageID[2] = { 109, 110 };
}

namespace DanteDeviceSetupConfigScreen
{
    const XLabelTextID C_unicastLatencyName[C_numUnicastLatencies] = { 366, 367, 368, 369, 370, 371 };
    const int C_unicastLatencyMicroseconds[C_numUnicastLatencies] = { 150, 250, 500, 1000, 2000, 5000 };
}

namespace ZuvovazGoOnlineScreen
{
    const XLabelTextID C_loadActionLabel[2] = { 733, 734 };
}

//==============================================================================
namespace ObjectPropertyDisplay
{
    const XTextIDWithSuffix C_GroupNameSource[C_numGroups] =
    {
        { 90, "" },                     // 0
        { 111, "" },                    // 1
        { 91, "" },                     // 2
        { 92, "" },                     // 3
        { 93, "" },                     // 4
        { 94, "" },                     // 5
        { 755, "" },                    // 6
        { 326, "" },                    // 7
        { 328, "" },                    // 8
        { 329, "" },                    // 9
        { 337, "" },                    // 10
        { 860, "" },                    // 11
        { 323, "" },                    // 12
        { 112, "" },                    // 13
        { 294, "" },                    // 14
        { 95, "" },                     // 15
        { 293, "" },                    // 16
        { 759, "" },                    // 17
        { 96, "" },                     // 18
        { 98, "" },                     // 19
        { 292, "" },                    // 20
        { 99, "" },                     // 21
        { 100, "" },                    // 22
        { 694, "" },                    // 23
        { 101, "" },                    // 24
        { 102, " (Core 1)" },           // 25
        { 102, " (Core 2)" },           // 26
        { 990, "" },                    // 27
        { 104, "" },                    // 28
        { 106, "" },                    // 29
        { 109, "" },                    // 30
        { 97, "" },                     // 31
        { 207, "" },                    // 32
        { 427, "" },                    // 33
        { 538, "" },                    // 34
        { 571, "" },                    // 35
        { 648, "" },                    // 36
        { C_noText, "SuperUser" },      // 37
        { 695, "" },                    // 38
        { 717, "" },                    // 39
        { 844, "" },                    // 40
        { 917, "" },                    // 41
        { 961, "" },                    // 42
        { C_noText, "" },               // 43
    };

    const XTextIDWithSuffix C_PropertyNameSource[C_numProperties] =
    {
        { 113, "" },                    // 0
        { 114, "" },                    // 1
        { 115, "" },                    // 2
        { 116, "" },                    // 3
        { 117, "" },                    // 4
        { 118, "" },                    // 5
        { 119, "" },                    // 6
        { 121, "" },                    // 7
        { 395, "" },                    // 8
        { 120, "" },                    // 9
        { 122, "" },                    // 10
        { 123, "" },                    // 11
        { 124, "" },                    // 12
        { 131, "" },                    // 13
        { 130, "" },                    // 14
        { 129, "" },                    // 15
        { 126, "" },                    // 16
        { 127, "" },                    // 17
        { 128, "" },                    // 18
        { 627, "" },                    // 19
        { 134, "" },                    // 20
        { 135, "" },                    // 21
        { 136, "" },                    // 22
        { 138, "" },                    // 23
        { 139, "" },                    // 24
        { 140, "" },                    // 25
        { 141, "" },                    // 26
        { 141, "" },                    // 27
        { 780, "" },                    // 28
        { 142, "" },                    // 29
        { 143, "" },                    // 30
        { 144, "" },                    // 31
        { 145, "" },                    // 32
        { 146, "" },                    // 33
        { 147, "" },                    // 34
        { 148, "" },                    // 35
        { 149, "" },                    // 36
        { 150, "" },                    // 37
        { 151, "" },                    // 38
        { 447, "" },                    // 39
        { 559, "" },                    // 40
        { 796, "" },                    // 41
        { 152, "" },                    // 42
        { 200, "" },                    // 43
        { 160, "" },                    // 44
        { 160, "" },                    // 45
        { 161, "A" },                   // 46
        { 161, "A" },                   // 47
        { 161, "B" },                   // 48
        { 161, "B" },                   // 49
        { 162, "A" },                   // 50
        { 162, "A" },                   // 51
        { 162, "B" },                   // 52
        { 162, "B" },                   // 53
        { 722, "A" },                   // 54
        { 722, "A" },                   // 55
        { 722, "B" },                   // 56
        { 722, "B" },                   // 57
        { 163, "" },                    // 58
        { 163, "" },                    // 59
        { 692, "" },                    // 60
        { 160, "" },                    // 61
        { 161, "A" },                   // 62
        { 161, "B" },                   // 63
        { 162, "A" },                   // 64
        { 162, "B" },                   // 65
        { 722, "A" },                   // 66
        { 722, "B" },                   // 67
        { 163, "" },                    // 68
        { 829, "" },                    // 69
        { 164, "" },                    // 70
        { 208, "" },                    // 71
        { 399, "" },                    // 72
        { 112, "" },                    // 73
        { 150, "" },                    // 74
        { 295, "" },                    // 75
        { 143, "" },                    // 76
        { 762, "" },                    // 77
        { 296, "" },                    // 78
        { 297, "" },                    // 79
        { 527, "" },                    // 80
        { 528, "" },                    // 81
        { 758, "" },                    // 82
        { 529, "" },                    // 83
        { 530, "" },                    // 84
        { 531, "" },                    // 85
        { 322, "" },                    // 86
        { 324, "" },                    // 87
        { 325, "" },                    // 88
        { 400, "" },                    // 89
        { 535, "" },                    // 90
        { 536, "" },                    // 91
        { 537, "" },                    // 92
        { 760, "" },                    // 93
        { 761, "" },                    // 94
        { 763, "" },                    // 95
        { 333, "" },                    // 96
        { 334, "" },                    // 97
        { 335, "" },                    // 98
        { 336, "" },                    // 99
        { 984, "" },                    // 100
        { 330, "" },                    // 101
        { 330, "" },                    // 102
        { 331, "" },                    // 103
        { 331, "" },                    // 104
        { 332, "" },                    // 105
        { 332, "" },                    // 106
        { 327, "" },                    // 107
        { 327, "" },                    // 108
        { 339, "" },                    // 109
        { 339, "" },                    // 110
        { 340, "" },                    // 111
        { 340, "" },                    // 112
        { 693, "" },                    // 113
        { 338, "1" },                   // 114
        { 338, "2" },                   // 115
        { 338, "3" },                   // 116
        { 338, "4" },                   // 117
        { 338, "5" },                   // 118
        { 338, "6" },                   // 119
        { 338, "7" },                   // 120
        { 338, "8" },                   // 121
        { 338, "9" },                   // 122
        { 338, "10" },                  // 123
        { 338, "11" },                  // 124
        { 338, "12" },                  // 125
        { 338, "13" },                  // 126
        { 338, "14" },                  // 127
        { 338, "15" },                  // 128
        { 338, "16" },                  // 129
        { 338, "17" },                  // 130
        { 338, "18" },                  // 131
        { 338, "19" },                  // 132
        { 338, "20" },                  // 133
        { 338, "21" },                  // 134
        { 338, "22" },                  // 135
        { 338, "23" },                  // 136
        { 338, "24" },                  // 137
        { 559, "" },                    // 138
        { 429, "" },                    // 139
        { 430, "" },                    // 140
        { 431, "" },                    // 141
        { 450, "" },                    // 142
        { 646, "" },                    // 143
        { 472, "" },                    // 144
        { 473, "" },                    // 145
        { 470, "" },                    // 146
        { 539, "" },                    // 147
        { 540, "" },                    // 148
        { 542, "" },                    // 149
        { 543, "" },                    // 150
        { 541, "" },                    // 151
        { 561, "" },                    // 152
        { 562, "" },                    // 153
        { 649, "" },                    // 154
        { 650, "" },                    // 155
        { 574, "" },                    // 156
        // A document's number: the title block's own row ("Number :"), so that the grid and the
        // drawing name it alike in every language; 490 is the data type "Number".
        { 397, "", true },              // 157
        { 572, "" },                    // 158
        { 573, "" },                    // 159
        { 653, "" },                    // 160
        { 655, "" },                    // 161
        { 657, "" },                    // 162
        { 559, "" },                    // 163
        { 658, "" },                    // 164
        { 718, "" },                    // 165
        { 719, "" },                    // 166
        { 720, "" },                    // 167
        { 756, "" },                    // 168
        { 835, "" },                    // 169
        { 836, "" },                    // 170
        { 472, "" },                    // 171
        { 473, "" },                    // 172
        { 837, "" },                    // 173
        { 976, "" },                    // 174
        { 977, "" },                    // 175
        { 839, "" },                    // 176
        { 840, "" },                    // 177
        { 849, "" },                    // 178
        { 988, "" },                    // 179
        { 845, "" },                    // 180
        { 846, "" },                    // 181
        { 848, "" },                    // 182
        { 859, "" },                    // 183
        { 861, "" },                    // 184
        { 862, "" },                    // 185
        { 863, "" },                    // 186
        { 875, "" },                    // 187
        { 876, "" },                    // 188
        { 877, "" },                    // 189
        { 878, "" },                    // 190
        { 879, "" },                    // 191
        { 880, "" },                    // 192
        { 877, "" },                    // 193
        { 878, "" },                    // 194
        { 881, "" },                    // 195
        { 882, "" },                    // 196
        { 883, "" },                    // 197
        { 884, "" },                    // 198
        { 886, "" },                    // 199
        { 889, "" },                    // 200
        { 890, "" },                    // 201
        { 918, "" },                    // 202
        { 919, "" },                    // 203
        { 953, "" },                    // 204
        { 959, "" },                    // 205
        { 112, "" },                    // 206
        { 144, "" },                    // 207
        { 144, "" },                    // 208
        { 987, "" },                    // 209
        { 989, "" },                    // 210
    };

    const XTextIDWithSuffix C_PropertyTooltipSource[C_numProperties] =
    {
        { 43, "" },                     // 0
        { 44, "" },                     // 1
        { 45, "" },                     // 2
        { 46, "" },                     // 3
        { 46, "" },                     // 4
        { 47, "" },                     // 5
        { 47, "" },                     // 6
        { 48, "" },                     // 7
        { 49, "" },                     // 8
        { 50, "" },                     // 9
        { 51, "" },                     // 10
        { 52, "" },                     // 11
        { 53, "" },                     // 12
        { 56, "" },                     // 13
        { 57, "" },                     // 14
        { 58, "" },                     // 15
        { 59, "" },                     // 16
        { 60, "" },                     // 17
        { 61, "" },                     // 18
        { 62, "" },                     // 19
        { 63, "" },                     // 20
        { 64, "" },                     // 21
        { 65, "" },                     // 22
        { 66, "" },                     // 23
        { 67, "" },                     // 24
        { 68, "" },                     // 25
        { 69, "" },                     // 26
        { 69, "" },                     // 27
        { 173, "" },                    // 28
        { 70, "" },                     // 29
        { 71, "" },                     // 30
        { 72, "" },                     // 31
        { 73, "" },                     // 32
        { 74, "" },                     // 33
        { 75, "" },                     // 34
        { 76, "" },                     // 35
        { 77, "" },                     // 36
        { 78, "" },                     // 37
        { 79, "" },                     // 38
        { 80, "" },                     // 39
        { 81, "" },                     // 40
        { 184, "" },                    // 41
        { 82, "" },                     // 42
        { 83, "" },                     // 43
        { 84, "1." },                   // 44
        { 84, "2." },                   // 45
        { 85, "1." },                   // 46
        { 85, "2." },                   // 47
        { 86, "1." },                   // 48
        { 86, "2." },                   // 49
        { 87, "1." },                   // 50
        { 87, "2." },                   // 51
        { C_noText, "" },               // 52
        { C_noText, "" },               // 53
        { C_noText, "" },               // 54
        { C_noText, "" },               // 55
        { C_noText, "" },               // 56
        { C_noText, "" },               // 57
        { C_noText, "" },               // 58
        { C_noText, "" },               // 59
        { 92, "" },                     // 60
        { 88, "" },                     // 61
        { 89, "" },                     // 62
        { 90, "" },                     // 63
        { 91, "" },                     // 64
        { C_noText, "" },               // 65
        { C_noText, "" },               // 66
        { C_noText, "" },               // 67
        { C_noText, "" },               // 68
        { 191, "" },                    // 69
        { 93, "" },                     // 70
        { 94, "" },                     // 71
        { 95, "" },                     // 72
        { 96, "" },                     // 73
        { 97, "" },                     // 74
        { 98, "" },                     // 75
        { 99, "" },                     // 76
        { 100, "" },                    // 77
        { 101, "" },                    // 78
        { 102, "" },                    // 79
        { 103, "" },                    // 80
        { 104, "" },                    // 81
        { 105, "" },                    // 82
        { 106, "" },                    // 83
        { 107, "" },                    // 84
        { 108, "" },                    // 85
        { 109, "" },                    // 86
        { 110, "" },                    // 87
        { 111, "" },                    // 88
        { 112, "" },                    // 89
        { 113, "" },                    // 90
        { 114, "" },                    // 91
        { 115, "" },                    // 92
        { 116, "" },                    // 93
        { 117, "" },                    // 94
        { 118, "" },                    // 95
        { 119, "" },                    // 96
        { 120, "" },                    // 97
        { 121, "" },                    // 98
        { 122, "" },                    // 99
        { 227, "" },                    // 100
        { 123, "" },                    // 101
        { 124, "" },                    // 102
        { 125, "" },                    // 103
        { 126, "" },                    // 104
        { 127, "" },                    // 105
        { 128, "" },                    // 106
        { 129, "" },                    // 107
        { 130, "" },                    // 108
        { 131, "" },                    // 109
        { 132, "" },                    // 110
        { 133, "" },                    // 111
        { 134, "" },                    // 112
        { 135, "" },                    // 113
        { 136, "" },                    // 114
        { 136, "" },                    // 115
        { 136, "" },                    // 116
        { 136, "" },                    // 117
        { 136, "" },                    // 118
        { 136, "" },                    // 119
        { 136, "" },                    // 120
        { 136, "" },                    // 121
        { C_noText, "" },               // 122
        { C_noText, "" },               // 123
        { C_noText, "" },               // 124
        { C_noText, "" },               // 125
        { C_noText, "" },               // 126
        { C_noText, "" },               // 127
        { C_noText, "" },               // 128
        { C_noText, "" },               // 129
        { C_noText, "" },               // 130
        { C_noText, "" },               // 131
        { C_noText, "" },               // 132
        { C_noText, "" },               // 133
        { C_noText, "" },               // 134
        { C_noText, "" },               // 135
        { C_noText, "" },               // 136
        { C_noText, "" },               // 137
        { 137, "" },                    // 138
        { 138, "" },                    // 139
        { 139, "" },                    // 140
        { 140, "" },                    // 141
        { 141, "" },                    // 142
        { 142, "" },                    // 143
        { 143, "" },                    // 144
        { 144, "" },                    // 145
        { 145, "" },                    // 146
        { 146, "" },                    // 147
        { 147, "" },                    // 148
        { 148, "" },                    // 149
        { 149, "" },                    // 150
        { 150, "" },                    // 151
        { 151, "" },                    // 152
        { 152, "" },                    // 153
        { 153, "" },                    // 154
        { 154, "" },                    // 155
        { 155, "" },                    // 156
        { 156, "" },                    // 157
        { 157, "" },                    // 158
        { 158, "" },                    // 159
        { 159, "" },                    // 160
        { 160, "" },                    // 161
        { 161, "" },                    // 162
        { 162, "" },                    // 163
        { 163, "" },                    // 164
        { 164, "" },                    // 165
        { 165, "" },                    // 166
        { 166, "" },                    // 167
        { 167, "" },                    // 168
        { 189, "" },                    // 169
        { 189, "" },                    // 170
        { 143, "" },                    // 171
        { 144, "" },                    // 172
        { 190, "" },                    // 173
        { 223, "" },                    // 174
        { 224, "" },                    // 175
        { 192, "" },                    // 176
        { 193, "" },                    // 177
        { 197, "" },                    // 178
        { 229, "" },                    // 179
        { 194, "" },                    // 180
        { 195, "" },                    // 181
        { 196, "" },                    // 182
        { 201, "" },                    // 183
        { 204, "" },                    // 184
        { 204, "" },                    // 185
        { 204, "" },                    // 186
        { 204, "" },                    // 187
        { 204, "" },                    // 188
        { 204, "" },                    // 189
        { 204, "" },                    // 190
        { 204, "" },                    // 191
        { 204, "" },                    // 192
        { 204, "" },                    // 193
        { 204, "" },                    // 194
        { 204, "" },                    // 195
        { 204, "" },                    // 196
        { 204, "" },                    // 197
        { 204, "" },                    // 198
        { 208, "" },                    // 199
        { 209, "" },                    // 200
        { 210, "" },                    // 201
        { 213, "" },                    // 202
        { 214, "" },                    // 203
        { C_noText, "" },               // 204
        { 222, "" },                    // 205
        { 74, "" },                     // 206
        { 72, "" },                     // 207
        { 72, "" },                     // 208
        { 228, "" },                    // 209
        { 230, "" },                    // 210
    };

    const XLabelTextID C_masterEnableStringLabel[2] = { 269, 721 };
    const int C_masterEnableID[2] = { 1, 2 };

    const XLabelTextID C_miniButtonActionStringLabel[2] = { 781, 780 };
    const int C_miniButtonActionID[2] = { 1, 2 };
}

//==============================================================================
namespace NVDeviceGUIComponent
{
    const int C_openDeviceButtonTooltip[C_numOpenDeviceStates] = { 0, 1, 2, 3, 4 };
    const int C_marvessaOpenDeviceStates[3] = { 0, 1, 4 };
}

namespace TitleBar
{
    const int C_buttonTooltip[C_numButtonKinds] =
    {
        37,         // 0 close
        17,         // 1 save
        C_noText,   // 2 pin
        C_noText,   // 3 pinned
        21,         // 4 tile
        22,         // 5 leave tile mode
        18,         // 6 mute
        19,         // 7 unmute
        38,         // 8 maximise
        40,         // 9 minimise
        39,         // 10 resume
        C_noText,   // 11 no button
        C_noText,   // 12 no button
        41,         // 13 device resource monitor
    };
}

namespace GUIDSPPhysicalIOCardComponent
{
    const char* const C_cardModuleClassName[C_numCardModuleClasses] =
    {
        "XDSPTriggerActionIOCardComponent",
        "XDSPAudioPhysicalIOCardComponent",
        "XDSPNetworkPhysicalIOCardComponent",
        "XDSPLogicPhysicalIOCardComponent",
        "XDSPRelayPhysicalOutputCardComponent",
        "XDSPControlPhysicalIOCardComponent",
        "XDSPNetworkLogicPhysicalIOCardComponent",
        "XDSPNetworkControlPhysicalIOCardComponent",
    };

    const int C_cardModuleTooltip[C_numCardModuleClasses] = { 179, 180, 181, 182, 182, 183, 202, 203 };
}

namespace DevoziDSPDeviceGUIComponent
{
    const int C_masterFunctionTooltip[3] = { 34, 35, 36 };
}
}
