#include "editors/property/XObjectPropertyDisplay.h"

#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTextIDTables.h"
#include "foundation/text/XTooltips.h"
#include "foundation/widgets/property/XBaseActionButton.h"
#include "foundation/widgets/property/XBaseActionList.h"
#include "foundation/widgets/property/XBasePercentageBar.h"
#include "foundation/widgets/property/XBooleanCheckBox.h"
#include "foundation/widgets/property/XBooleanComboBox.h"
#include "foundation/widgets/property/XColorComboBox.h"
#include "foundation/widgets/property/XDateSelectorBox.h"
#include "foundation/widgets/property/XFileSelectionBox.h"
#include "foundation/widgets/property/XInt32InputTextBox.h"
#include "foundation/widgets/property/XInt64InputTextBox.h"
#include "foundation/widgets/property/XMultilineInputTextBox.h"
#include "foundation/widgets/property/XNumberComboBox.h"
#include "foundation/widgets/property/XStringComboBox.h"
#include "foundation/widgets/property/XStringInputTextBox.h"
#include "foundation/widgets/property/XTimeSelectorBox.h"
#include "gui/base/XGUIConstant.h"
#include "gui/io/XGUIIO.h"
#include "model/core/XBaseObject.h"
#include "model/core/containers/XUndoableContainer.h"

//==============================================================================
// The catalogue: group, editor kind, grid-supplied choices, editable for several objects.
const XObjectPropertyDisplay::XCatalogueEntry XObjectPropertyDisplay::C_catalogue[C_numProperties] = {
    {  0,  2, 0, 1 },   // 0 ID
    {  0,  0, 0, 1 },   // 1 Name
    {  0,  0, 0, 1 },   // 2 Type
    {  2,  2, 0, 1 },   // 3 X
    {  2,  2, 0, 1 },   // 4 Y
    {  2,  2, 0, 1 },   // 5 Width
    {  2,  2, 0, 1 },   // 6 Height
    {  3,  4, 1, 1 },   // 7 Object Color
    {  3,  4, 1, 1 },   // 8 Border Color
    {  3,  4, 1, 1 },   // 9 Text Color
    {  4,  5, 0, 1 },   // 10 # of Input
    {  4,  5, 0, 1 },   // 11 # of Output
    {  5,  5, 0, 1 },   // 12 # of Bands
    { 29,  0, 0, 1 },   // 13 Device Name
    { 29,  0, 0, 1 },   // 14 Module Name (ID)
    { 29,  0, 0, 1 },   // 15 Parameter (ID)
    { 29,  2, 0, 1 },   // 16 Module Type #
    { 29,  2, 0, 1 },   // 17 Channel ID
    { 29,  2, 0, 1 },   // 18 Aux ID
    { 29, 13, 0, 0 },   // 19 Control List
    {  1,  0, 0, 1 },   // 20 Manufacturer
    { 30,  0, 0, 1 },   // 21 Screen Name
    {  3,  5, 1, 1 },   // 22 Font Size
    { 19,  0, 0, 1 },   // 23 UI Max Value
    { 19,  0, 0, 1 },   // 24 UI Min Value
    { 19,  0, 0, 1 },   // 25 UI Step Size
    { 19,  0, 0, 1 },   // 26 Control Action Value
    { 19,  6, 0, 1 },   // 27 Control Action Value
    { 12,  6, 1, 1 },   // 28 Act as action button
    { 15,  2, 0, 1 },   // 29 LED Threshold
    { 15,  4, 1, 1 },   // 30 LED Color
    { 31, 11, 1, 1 },   // 31 Image File Name
    { 18,  7, 0, 1 },   // 32 Invert
    { 13,  1, 0, 1 },   // 33 Label Text
    { 22,  0, 0, 1 },   // 34 Cable ID
    { 21,  0, 0, 1 },   // 35 Source Label
    { 21,  0, 0, 1 },   // 36 Dest. Label
    { 21,  0, 0, 1 },   // 37 Propagate Label
    { 22,  0, 0, 1 },   // 38 Type
    { 22,  0, 0, 1 },   // 39 Length
    { 22,  0, 0, 1 },   // 40 Description
    { 22,  4, 1, 1 },   // 41 Cable Color
    {  1,  0, 0, 1 },   // 42 Model/Part
    { 23,  5, 0, 1 },   // 43 Sampling Rate :
    { 25, 14, 0, 1 },   // 44 MIPs %
    { 26, 14, 0, 1 },   // 45 MIPs %
    { 25, 14, 0, 1 },   // 46 Data Mem A
    { 26, 14, 0, 1 },   // 47 Data Mem A
    { 25, 14, 0, 1 },   // 48 Data Mem B
    { 26, 14, 0, 1 },   // 49 Data Mem B
    { 25, 14, 0, 1 },   // 50 Program Mem A
    { 26, 14, 0, 1 },   // 51 Program Mem A
    { 25, 14, 0, 1 },   // 52 Program Mem B
    { 26, 14, 0, 1 },   // 53 Program Mem B
    { 25, 14, 0, 1 },   // 54 Instruction Mem A
    { 26, 14, 0, 1 },   // 55 Instruction Mem A
    { 25, 14, 0, 1 },   // 56 Instruction Mem B
    { 26, 14, 0, 1 },   // 57 Instruction Mem B
    { 25, 14, 0, 1 },   // 58 External Mem 
    { 26, 14, 0, 1 },   // 59 External Mem 
    { 24,  2, 0, 1 },   // 60 DSP Core
    { 24, 14, 0, 1 },   // 61 MIPs %
    { 24, 14, 0, 1 },   // 62 Data Mem A
    { 24, 14, 0, 1 },   // 63 Data Mem B
    { 24, 14, 0, 1 },   // 64 Program Mem A
    { 24, 14, 0, 1 },   // 65 Program Mem B
    { 24, 14, 0, 1 },   // 66 Instruction Mem A
    { 24, 14, 0, 1 },   // 67 Instruction Mem B
    { 24, 14, 0, 1 },   // 68 External Mem 
    { 28,  0, 0, 1 },   // 69 Panel Settings Password
    { 28,  0, 0, 1 },   // 70 Control Interface Password
    { 32,  5, 1, 1 },   // 71 Line Thickness
    { 32,  7, 0, 1 },   // 72 Fill Area
    { 20,  0, 0, 1 },   // 73 Label
    { 20,  0, 0, 1 },   // 74 Propagate Label
    { 16,  5, 1, 1 },   // 75 # of LEDs
    { 16,  4, 0, 1 },   // 76 LED Color
    { 16,  4, 0, 1 },   // 77 
    { 14,  1, 0, 1 },   // 78 ON Label
    { 14,  1, 0, 1 },   // 79 OFF Label
    { 14, 11, 0, 1 },   // 80 On Image Name
    { 14, 11, 0, 1 },   // 81 Off Image Name
    { 14,  4, 0, 1 },   // 82 Off Color
    { 30,  1, 0, 1 },   // 83 Button Label
    { 30, 11, 0, 1 },   // 84 Button Image Name
    { 12,  5, 1, 1 },   // 85 Page Button Type
    { 12,  5, 1, 1 },   // 86 Dial Type
    { 12,  5, 1, 1 },   // 87 Meter Type
    { 12,  5, 1, 1 },   // 88 Button Type
    { 12,  5, 1, 1 },   // 89 Line Type
    { 19,  0, 0, 1 },   // 90 Max Value Display
    { 19,  0, 0, 1 },   // 91 Min Value Display
    { 19,  0, 0, 1 },   // 92 Option Value Display
    { 17,  4, 0, 1 },   // 93 Knob Color
    { 17,  4, 0, 1 },   // 94 Rail Color
    { 19,  8, 0, 1 },   // 95 Show Value Unit
    {  7,  5, 1, 1 },   // 96 Ethernet
    {  7,  5, 1, 1 },   // 97 RS232
    {  7,  5, 1, 1 },   // 98 RS485
    {  7,  5, 1, 1 },   // 99 POT
    {  7,  5, 1, 1 },   // 100 USB
    {  8,  5, 1, 1 },   // 101 Audio
    {  9,  5, 1, 1 },   // 102 Audio
    {  8,  5, 1, 1 },   // 103 Logic
    {  9,  5, 1, 1 },   // 104 Logic
    {  8,  5, 1, 1 },   // 105 Control
    {  9,  5, 1, 1 },   // 106 Control
    {  8,  5, 1, 1 },   // 107 Dante Audio
    {  9,  5, 1, 1 },   // 108 Dante Audio
    {  8,  5, 1, 1 },   // 109 Network Logic
    {  9,  5, 1, 1 },   // 110 Network Logic
    {  8,  5, 1, 1 },   // 111 Network Control
    {  9,  5, 1, 1 },   // 112 Network Control
    { 38,  6, 0, 1 },   // 113 Power ON Preset
    { 10,  6, 0, 1 },   // 114 Card Slot 1
    { 10,  6, 0, 1 },   // 115 Card Slot 2
    { 10,  6, 0, 1 },   // 116 Card Slot 3
    { 10,  6, 0, 1 },   // 117 Card Slot 4
    { 10,  6, 0, 1 },   // 118 Card Slot 5
    { 10,  6, 0, 1 },   // 119 Card Slot 6
    { 10,  6, 0, 1 },   // 120 Card Slot 7
    { 10,  6, 0, 1 },   // 121 Card Slot 8
    { 10,  6, 0, 1 },   // 122 Card Slot 9
    { 10,  6, 0, 1 },   // 123 Card Slot 10
    { 10,  6, 0, 1 },   // 124 Card Slot 11
    { 10,  6, 0, 1 },   // 125 Card Slot 12
    { 10,  6, 0, 1 },   // 126 Card Slot 13
    { 10,  6, 0, 1 },   // 127 Card Slot 14
    { 10,  6, 0, 1 },   // 128 Card Slot 15
    { 10,  6, 0, 1 },   // 129 Card Slot 16
    { 10,  6, 0, 1 },   // 130 Card Slot 17
    { 10,  6, 0, 1 },   // 131 Card Slot 18
    { 10,  6, 0, 1 },   // 132 Card Slot 19
    { 10,  6, 0, 1 },   // 133 Card Slot 20
    { 10,  6, 0, 1 },   // 134 Card Slot 21
    { 10,  6, 0, 1 },   // 135 Card Slot 22
    { 10,  6, 0, 1 },   // 136 Card Slot 23
    { 10,  6, 0, 1 },   // 137 Card Slot 24
    { 33,  0, 0, 0 },   // 138 Description
    { 33,  0, 0, 1 },   // 139 Device IP
    { 33,  2, 0, 1 },   // 140 Port
    { 33,  5, 1, 1 },   // 141 Protocol
    { 33,  8, 0, 1 },   // 142 Keep connected
    { 33,  8, 0, 1 },   // 143 Periodic Read
    { 19,  5, 1, 1 },   // 144 Num of Decimal
    { 19,  0, 0, 1 },   // 145 Display Unit
    { 33, 12, 0, 0 },   // 146 Detail Config
    { 34,  0, 0, 1 },   // 147 Home URL
    { 34,  8, 0, 1 },   // 148 Show Menu Bar
    { 34,  8, 0, 1 },   // 149 Back Button
    { 34,  8, 0, 1 },   // 150 Forward Button
    { 34,  8, 0, 1 },   // 151 Reload Button
    { 28,  8, 0, 1 },   // 152 Auto Logout
    { 28,  8, 0, 1 },   // 153 Timeout Logout
    { 36,  4, 1, 1 },   // 154 BG Color
    { 36, 11, 0, 1 },   // 155 BG Image
    { 35,  0, 0, 0 },   // 156 Title
    { 35,  0, 0, 0 },   // 157 Number
    { 35,  0, 0, 0 },   // 158 Date
    { 35, 12, 0, 0 },   // 159 Document Details
    { 37,  2, 0, 1 },   // 160 Network Delay ms
    { 41,  8, 0, 1 },   // 161 Non-Controllable
    { 10,  6, 0, 1 },   // 162 Dante Option Card
    { 29,  0, 0, 1 },   // 163 Description
    { 17,  8, 0, 1 },   // 164 Disable Text Input
    { 39,  6, 1, 0 },   // 165 Project Web Interface
    { 39,  6, 1, 0 },   // 166 Project Scheduler
    { 39,  6, 1, 0 },   // 167 Project Controller
    {  6,  5, 0, 1 },   // 168 # Of Groups
    { 19,  0, 0, 1 },   // 169 Remap to Max Value
    { 19,  0, 0, 1 },   // 170 Remap to Min Value
    { 19,  5, 1, 1 },   // 171 Num of Decimal
    { 19,  0, 0, 1 },   // 172 Display Unit
    { 28,  0, 0, 1 },   // 173 Remote Loading Password
    { 28,  0, 0, 1 },   // 174 Panel Master Password
    { 28,  5, 1, 1 },   // 175 Master Timeout
    { 14,  2, 0, 1 },   // 176 Min. ON Hold Time (ms)
    { 14,  2, 0, 1 },   // 177 ON/OFF Repeat Time (ms)
    { 14,  5, 1, 1 },   // 178 Wall Control Type
    { 14,  5, 1, 1 },   // 179 Timeout
    { 40,  5, 1, 1 },   // 180 Number Of Taps
    { 40, 12, 0, 0 },   // 181 Load Coefficients
    { 40,  2, 0, 0 },   // 182 # of Taps in coef. data
    { 14,  8, 0, 1 },   // 183 Advance Mode Only
    { 11,  5, 0, 1 },   // 184 Num Of Dante
    { 11,  5, 0, 1 },   // 185 Num Of Network Logic
    { 11,  5, 0, 1 },   // 186 Num Of Network Voltage
    {  4,  5, 1, 1 },   // 187 # of Audio In
    {  4,  5, 1, 1 },   // 188 # of Audio Out
    {  4,  5, 1, 1 },   // 189 # of Logic In
    {  4,  5, 1, 1 },   // 190 # of Logic Out
    {  4,  5, 1, 1 },   // 191 # of Voltage In
    {  4,  5, 1, 1 },   // 192 # of Voltage Out
    {  4,  5, 1, 1 },   // 193 # of Logic In
    {  4,  5, 1, 1 },   // 194 # of Logic Out
    {  4,  5, 1, 1 },   // 195 # of Numeric In
    {  4,  5, 1, 1 },   // 196 # of Numeric Out
    {  4,  5, 1, 1 },   // 197 # of Binary In
    {  4,  5, 1, 1 },   // 198 # of Binary Out
    { 21,  0, 0, 0 },   // 199 Wire Tag Label
    { 28,  8, 0, 1 },   // 200 Show Launchpad
    { 28,  8, 0, 1 },   // 201 Timeout Home
    { 41,  0, 0, 0 },   // 202 Lua UI Object Name
    { 41, 15, 0, 0 },   // 203 Available UI Names
    { 19,  1, 0, 1 },   // 204 Override Button Label
    { 13,  8, 0, 1 },   // 205 Use bitmap as label
    { 13,  0, 0, 1 },   // 206 Label
    { 13, 11, 1, 1 },   // 207 Image File Name
    { 42, 11, 1, 1 },   // 208 Image File Name
    { 28,  2, 0, 1 },   // 209 Timeout Time(s)
    { 27, 14, 0, 1 },   // 210 Phantom Power
};

juce::String XObjectPropertyDisplay::C_PropertyName[C_numProperties];
juce::String XObjectPropertyDisplay::C_GroupName[C_numGroups + 1];
bool XObjectPropertyDisplay::C_initialized = false;
const juce::String XObjectPropertyDisplay::C_imageFileExtension { ".png" };

juce::StringArray XObjectPropertyDisplay::C_fontSizeString, XObjectPropertyDisplay::C_controlLineThicknessString,
    XObjectPropertyDisplay::C_meterNumLEDString, XObjectPropertyDisplay::C_controlPageButtonTypeString,
    XObjectPropertyDisplay::C_controlDialTypeString, XObjectPropertyDisplay::C_controlMeterTypeString,
    XObjectPropertyDisplay::C_controlButtonTypeString, XObjectPropertyDisplay::C_controlLineTypeString,
    XObjectPropertyDisplay::C_deviceEthernetIOString, XObjectPropertyDisplay::C_device64IOString,
    XObjectPropertyDisplay::C_device128IOString, XObjectPropertyDisplay::C_3rdPartyTransportString,
    XObjectPropertyDisplay::C_numOfDecimalString, XObjectPropertyDisplay::C_controlAccessTimeoutString,
    XObjectPropertyDisplay::C_wallControlTypeString, XObjectPropertyDisplay::C_orlinaSliderTimeoutString,
    XObjectPropertyDisplay::C_firNumOfTapString, XObjectPropertyDisplay::C_masterEnableString,
    XObjectPropertyDisplay::C_miniButtonActionString;
juce::Array<int> XObjectPropertyDisplay::C_fontSizeID, XObjectPropertyDisplay::C_controlLineThicknessID,
    XObjectPropertyDisplay::C_meterNumLEDID, XObjectPropertyDisplay::C_controlPageButtonTypeID,
    XObjectPropertyDisplay::C_controlDialTypeID, XObjectPropertyDisplay::C_controlMeterTypeID,
    XObjectPropertyDisplay::C_controlButtonTypeID, XObjectPropertyDisplay::C_controlLineTypeID,
    XObjectPropertyDisplay::C_deviceEthernetIOID, XObjectPropertyDisplay::C_device64IOID,
    XObjectPropertyDisplay::C_device128IOID, XObjectPropertyDisplay::C_3rdPartyTransportID,
    XObjectPropertyDisplay::C_numOfDecimalID, XObjectPropertyDisplay::C_controlAccessTimeoutID,
    XObjectPropertyDisplay::C_wallControlTypeID, XObjectPropertyDisplay::C_orlinaSliderTimeoutID,
    XObjectPropertyDisplay::C_firNumOfTapID, XObjectPropertyDisplay::C_masterEnableID,
    XObjectPropertyDisplay::C_miniButtonActionID;

namespace
{
    namespace Grid = XTextIDTables::ObjectPropertyDisplay;

    /** Pool sizes by editor kind 0..14; kind 15 takes the sixth multi-line box of pool 1. */
    constexpr int C_poolSize[XObjectPropertyDisplay::C_numKinds - 1] = { 42, 6, 16, 1, 11, 52, 31, 2, 15, 1, 1, 7, 3, 1, 25 };

    /** The value that stands for "several differing numbers" in an integer editor's cache. */
    constexpr int C_noNumber = -2147483647;

    /** Kinds whose editor shows text. */
    enum Kind { kText = 0, kMultiline, kInt32, kInt64, kColour, kNumberChoice, kTextChoice, kYesNo, kCheckBox,
                kDate, kTime, kFile, kAction, kActionList, kPercentage, kTallText };

    /** Properties whose text is a password: masked, never logged. */
    bool xisPassword (int id) noexcept   { return id == 69 || id == 70 || id == 173 || id == 174; }

    juce::String xtextOf (const XTextIDTables::XTextIDWithSuffix& source, bool tooltip)
    {
        juce::String text;

        if (source.id != XTextIDTables::C_noText)
            text = tooltip ? XTooltips::XgetText (source.id) : XLabelText::XgetText (source.id);

        if (source.withoutColon)
            text = text.trimEnd().trimCharactersAtEnd (juce::String::fromUTF8 (u8":\uff1a")).trimEnd();

        return text + juce::String (juce::CharPointer_UTF8 (source.suffix != nullptr ? source.suffix : ""));
    }

    void xfill (juce::StringArray& texts, juce::Array<int>& values, std::initializer_list<std::pair<int, const char*>> choices)
    {
        texts.clearQuick();
        values.clearQuick();

        for (auto& [value, text] : choices)
        {
            values.add (value);
            texts.add (text);
        }
    }

    void xfillNumbers (juce::StringArray& texts, juce::Array<int>& values, std::initializer_list<int> numbers)
    {
        texts.clearQuick();
        values.clearQuick();

        for (auto n : numbers)
        {
            values.add (n);
            texts.add (juce::String (n));
        }
    }

    /** "None" (1), then n as value n + 1 for n = 1..count. */
    void xfillCounts (juce::StringArray& texts, juce::Array<int>& values, int count)
    {
        texts.clearQuick();
        values.clearQuick();
        texts.add ("None");
        values.add (1);

        for (int n = 1; n <= count; ++n)
        {
            texts.add (juce::String (n));
            values.add (n + 1);
        }
    }

    std::unique_ptr<XPropertyInputBox> xcreatePoolWidget (int kind)
    {
        switch (kind)
        {
            case kText:         return std::make_unique<XStringInputTextBox>();
            case kMultiline:    return std::make_unique<XMultilineInputTextBox>();
            case kInt32:        return std::make_unique<XInt32InputTextBox>();
            case kInt64:        return std::make_unique<XInt64InputTextBox>();
            case kColour:       return std::make_unique<XColorComboBox>();
            case kNumberChoice: return std::make_unique<XNumberComboBox>();
            case kTextChoice:   return std::make_unique<XStringComboBox>();
            case kYesNo:        return std::make_unique<XBooleanComboBox>();
            case kCheckBox:     return std::make_unique<XBooleanCheckBox>();
            case kDate:         return std::make_unique<XDateSelectorBox>();
            case kTime:         return std::make_unique<XTimeSelectorBox>();
            case kFile:         return std::make_unique<XFileSelectionBox>();
            case kAction:       return std::make_unique<XBaseActionButton>();
            case kActionList:   return std::make_unique<XBaseActionList>();
            default:            return std::make_unique<XBasePercentageBar>();
        }
    }

    int xheightOfKind (int kind) noexcept
    {
        switch (kind)
        {
            case kMultiline: case kFile: return 36;
            case kColour:                return 20;
            case kActionList:            return 136;
            case kTallText:              return 500;
            default:                     return 18;
        }
    }

    /** The fixed choice list a kind-5 or kind-6 property with grid-supplied choices shows. */
    std::pair<const juce::StringArray*, const juce::Array<int>*> xfixedChoicesOf (int id)
    {
        using D = XObjectPropertyDisplay;

        switch (id)
        {
            case 22:  return { &D::C_fontSizeString, &D::C_fontSizeID };
            case 71:  return { &D::C_controlLineThicknessString, &D::C_controlLineThicknessID };
            case 75:  return { &D::C_meterNumLEDString, &D::C_meterNumLEDID };
            case 85:  return { &D::C_controlPageButtonTypeString, &D::C_controlPageButtonTypeID };
            case 86:  return { &D::C_controlDialTypeString, &D::C_controlDialTypeID };
            case 87:  return { &D::C_controlMeterTypeString, &D::C_controlMeterTypeID };
            case 88:  return { &D::C_controlButtonTypeString, &D::C_controlButtonTypeID };
            case 89:  return { &D::C_controlLineTypeString, &D::C_controlLineTypeID };
            case 96:  return { &D::C_deviceEthernetIOString, &D::C_deviceEthernetIOID };
            case 107: case 108:
                      return { &D::C_device128IOString, &D::C_device128IOID };
            case 141: return { &D::C_3rdPartyTransportString, &D::C_3rdPartyTransportID };
            case 144: case 171:
                      return { &D::C_numOfDecimalString, &D::C_numOfDecimalID };
            case 175: return { &D::C_controlAccessTimeoutString, &D::C_controlAccessTimeoutID };
            case 178: return { &D::C_wallControlTypeString, &D::C_wallControlTypeID };
            case 179: return { &D::C_orlinaSliderTimeoutString, &D::C_orlinaSliderTimeoutID };
            case 180: return { &D::C_firNumOfTapString, &D::C_firNumOfTapID };
            case 165: case 166: case 167:
                      return { &D::C_masterEnableString, &D::C_masterEnableID };
            case 28:  return { &D::C_miniButtonActionString, &D::C_miniButtonActionID };
            default:  break;
        }

        if ((id >= 97 && id <= 106) || (id >= 109 && id <= 112) || (id >= 187 && id <= 198))
            return { &D::C_device64IOString, &D::C_device64IOID };

        return { nullptr, nullptr };
    }

    void xfillNameTables()
    {
        using D = XObjectPropertyDisplay;

        for (int group = 0; group < D::C_numGroups; ++group)
            D::C_GroupName[group] = xtextOf (Grid::C_GroupNameSource[group], false);

        D::C_GroupName[D::C_numGroups].clear();

        for (int id = 0; id < D::C_numProperties; ++id)
            D::C_PropertyName[id] = xtextOf (Grid::C_PropertyNameSource[id], false);

        xfillNumbers (D::C_fontSizeString, D::C_fontSizeID, { 7, 8, 9, 10, 12, 14, 15, 16, 20, 24, 32, 48, 72 });
        xfillNumbers (D::C_controlLineThicknessString, D::C_controlLineThicknessID, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
        xfillNumbers (D::C_meterNumLEDString, D::C_meterNumLEDID, { 8, 12, 16, 24, 32 });
        xfill (D::C_controlPageButtonTypeString, D::C_controlPageButtonTypeID, { { 1, "Text Label Button" }, { 2, "Image Button" } });
        xfill (D::C_controlDialTypeString, D::C_controlDialTypeID,
               { { 2, "Vertical Slider" }, { 9, "Vertical Custom Slider" }, { 3, "Horizontal Slider" },
                 { 10, "Horizontal Custom Slider" }, { 8, "Compact Dial" }, { 4, "Text Dial" }, { 1, "Round Dial" },
                 { 11, "Custom Round Dial" }, { 5, "Up/Down Dial" }, { 6, "Up/Donn Dial with Scale" },
                 { 7, "Option Box" }, { 12, "Radio Button" } });
        xfill (D::C_controlMeterTypeString, D::C_controlMeterTypeID,
               { { 1, "Vertical Meter" }, { 2, "Horizontal Meter" }, { 3, "Vertical Peak Meter" }, { 4, "Horizontal Peak Meter" } });
        xfill (D::C_controlButtonTypeString, D::C_controlButtonTypeID,
               { { 1, "Push/Action Button" }, { 2, "Colour Push/Action Button" }, { 3, "Round Colour Push/Action Button" },
                 { 7, "Image Push/Action Button" }, { 9, "Custom Push/Action Button" }, { 4, "Toggle Button" },
                 { 5, "Colour Toggle Button" }, { 6, "Round Colour Toggle Button" }, { 8, "Image Toggle Button" },
                 { 10, "Custom Toggle Button" }, { 11, "Round Colour Momentary ON/OFF Button" },
                 { 12, "Image Momentary ON/OFF Button" }, { 13, "Custom Momentary ON/OFF Button" } });
        xfill (D::C_controlLineTypeString, D::C_controlLineTypeID,
               { { 1, "Horizontal line" }, { 2, "Horizontal with left arrow" }, { 3, "Horizontal with right arrow" },
                 { 4, "Horizontal with arrows" }, { 5, "Vertical line" }, { 6, "Vertical with up arrow" },
                 { 7, "Vertical with down arrow" }, { 8, "Vertical with arrows" }, { 9, "Upward line" },
                 { 10, "Upward with left arrow" }, { 11, "Upward with right arrow" }, { 12, "Upward with arrows" },
                 { 13, "Downward line" }, { 14, "Downward with left arrow" }, { 15, "Downward with right arrow" },
                 { 16, "Downward with arrows" } });
        xfillCounts (D::C_deviceEthernetIOString, D::C_deviceEthernetIOID, 8);
        xfillCounts (D::C_device64IOString, D::C_device64IOID, 64);
        xfillCounts (D::C_device128IOString, D::C_device128IOID, 128);
        xfill (D::C_3rdPartyTransportString, D::C_3rdPartyTransportID, { { 1, "TCP/IP" }, { 2, "UDP/IP" } });
        xfill (D::C_numOfDecimalString, D::C_numOfDecimalID, { { 1, "None" }, { 2, "1" }, { 3, "2" }, { 4, "3" } });
        // The "30 mins" choice has always stored 1,200,000 ms; stored panels rely on it.
        xfill (D::C_controlAccessTimeoutString, D::C_controlAccessTimeoutID,
               { { -1, "No timeout" }, { 30000, "30 secs" }, { 60000, "1 min" }, { 180000, "3 mins" },
                 { 300000, "5 mins" }, { 600000, "10 mins" }, { 1200000, "30 mins" }, { 3600000, "1 hour" },
                 { 10800000, "3 hours" }, { 21600000, "6 hours" }, { 43200000, "12 hours" }, { 86400000, "24 hours" } });
        xfill (D::C_wallControlTypeString, D::C_wallControlTypeID,
               { { 1, "None" }, { 2, "Toggle Button" }, { 6, "Momentary ON/OFF Button" }, { 3, "Action Button" },
                 { 4, "Slider" }, { 5, "Selection List" } });
        xfill (D::C_orlinaSliderTimeoutString, D::C_orlinaSliderTimeoutID,
               { { 99, "Default" }, { 1, "1 hour" }, { 4, "4 hours" }, { 8, "8 hours" }, { 12, "12 hours" }, { -1, "Never" } });
        xfill (D::C_firNumOfTapString, D::C_firNumOfTapID,
               { { 1, "128 Taps" }, { 2, "256 Taps" }, { 3, "384 Taps" }, { 4, "512 Taps" }, { 5, "640 Taps" },
                 { 6, "768 Taps" }, { 7, "1024 Taps" }, { 8, "2048 Taps" }, { 9, "3072 Taps" }, { 10, "4096 Taps" } });

        D::C_masterEnableString.clearQuick();
        D::C_masterEnableID.clearQuick();
        D::C_miniButtonActionString.clearQuick();
        D::C_miniButtonActionID.clearQuick();

        for (int i = 0; i < 2; ++i)
        {
            D::C_masterEnableString.add (XLabelText::XgetText (Grid::C_masterEnableStringLabel[i]));
            D::C_masterEnableID.add (Grid::C_masterEnableID[i]);
            D::C_miniButtonActionString.add (XLabelText::XgetText (Grid::C_miniButtonActionStringLabel[i]));
            D::C_miniButtonActionID.add (Grid::C_miniButtonActionID[i]);
        }
    }
}

juce::String XObjectPropertyDisplay::XgetPropertyName (int propertyID)
{
    if (! juce::isPositiveAndBelow (propertyID, C_numProperties))
        return {};

    return C_initialized ? C_PropertyName[propertyID] : xtextOf (Grid::C_PropertyNameSource[propertyID], false);
}

juce::String XObjectPropertyDisplay::XgetPropertyTooltip (int propertyID)
{
    if (! juce::isPositiveAndBelow (propertyID, C_numProperties))
        return {};

    return xtextOf (Grid::C_PropertyTooltipSource[propertyID], true);
}

//==============================================================================
XObjectPropertyDisplay::XObjectPropertyDisplay()
{
    for (int i = 0; i < C_numProperties; ++i)
    {
        auto* label = nameLabels.add (new juce::Label());
        label->setInterceptsMouseClicks (false, false);
        juce::ignoreUnused (i);
    }

    for (int kind = 0; kind < C_numKinds - 1; ++kind)
    {
        for (int i = 0; i < C_poolSize[kind]; ++i)
        {
            pools[(size_t) kind].add (xcreatePoolWidget (kind).release());
            poolOwners[(size_t) kind].add (-1);
        }
    }

    if (auto* list = dynamic_cast<XBaseActionList*> (pools[kActionList][0]))
        for (int i = 0; i < XBaseActionList::C_maxRows; ++i)
            list->XgetDeleteButton (i)->setButtonText (XLabelText::XgetText (89));

    if (! C_initialized)
    {
        C_initialized = true;
        xfillNameTables();
    }

    for (int id = 0; id < C_numProperties; ++id)
    {
        auto* label = nameLabels[id];
        label->setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
        label->setJustificationType (juce::Justification::centredRight);
        label->setColour (juce::Label::textColourId, XGUIConstant::C_propertyPanelTextColour);
        label->setText (C_PropertyName[id], juce::dontSendNotification);
        label->setTooltip (XgetPropertyTooltip (id));
        addChildComponent (label);
    }

    std::array<int, C_numKinds - 1> nextFree {};
    nextFree[kMultiline] = 0;

    for (int id = 0; id < C_numProperties; ++id)
    {
        rowTop[(size_t) id] = -1;
        const auto& entry = C_catalogue[id];
        const auto kind = entry.kind;

        if (kind < 0 || kind >= C_numKinds)
        {
            editorHeight[(size_t) id] = 0;
            editorPoolIndex[(size_t) id] = -1;
            XLogger::Xlog (XLogLevelError, "XObjectPropertyDisplay::XObjectPropertyDisplay: Unknown property editor");
            continue;
        }

        // The tall text takes the last multi-line box; the other kinds take their next free one.
        const auto pool = kind == kTallText ? (int) kMultiline : kind;
        const auto index = kind == kTallText ? C_poolSize[kMultiline] - 1 : nextFree[(size_t) pool]++;
        auto* editor = pools[(size_t) pool][index];
        jassert (editor != nullptr);

        if (editor == nullptr)
        {
            editorPoolIndex[(size_t) id] = -1;
            continue;
        }

        editorPoolIndex[(size_t) id] = index;
        poolOwners[(size_t) pool].set (index, id);
        rowEditor[(size_t) id] = editor;
        editorHeight[(size_t) id] = xheightOfKind (kind);

        if ((kind == kNumberChoice || kind == kTextChoice) && entry.systemDefinedLimits == 1)
        {
            auto [texts, values] = xfixedChoicesOf (id);

            if (texts != nullptr)
                static_cast<XBaseComboBox*> (editor)->XsetOptions (*texts, *values);
        }
        else if (kind == kActionList)
        {
            static_cast<XBaseActionList*> (editor)->keepLastRow = true;
        }
        else if (kind == kPercentage)
        {
            auto* bar = static_cast<XBasePercentageBar*> (editor);
            bar->warningThreshold = 0.9;
            bar->errorThreshold = 0.999;
        }

        if (xisPassword (id))
            if (auto* box = dynamic_cast<XBaseInputTextBox*> (editor))
                box->XgetEditor().setPasswordCharacter ((juce::juce_wchar) 0x2022);

        groupEditors[(size_t) entry.group].add (editor);
        groupProperties[(size_t) entry.group].add (id);
        groupHeight[(size_t) entry.group] += editorHeight[(size_t) id] + 2;

        editor->XaddPropertyInputBoxListener (this);
        editor->propertyID = id;

        if (auto* component = editor->XgetPropertyUI())
            addAndMakeVisible (component);

        editor->XsetVisible (false);
    }
}

XObjectPropertyDisplay::~XObjectPropertyDisplay()
{
    for (auto& pool : pools)
        for (auto* editor : pool)
            editor->XremovePropertyInputBoxListener (this);
}

int XObjectPropertyDisplay::XgetNumPoolWidgets() const noexcept
{
    int count = 0;

    for (auto& pool : pools)
        count += pool.size();

    return count;
}

XPropertyInputBox* XObjectPropertyDisplay::XgetRowEditor (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, shownRows.size()) ? rowEditor[(size_t) shownRows[index]] : nullptr;
}

juce::Label* XObjectPropertyDisplay::XgetRowLabel (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, shownRows.size()) ? nameLabels[shownRows[index]] : nullptr;
}

XPropertyInputBox* XObjectPropertyDisplay::XgetEditorOf (int id) const noexcept
{
    return juce::isPositiveAndBelow (id, C_numProperties) ? rowEditor[(size_t) id] : nullptr;
}

juce::Label* XObjectPropertyDisplay::XgetLabelOf (int id) noexcept
{
    return juce::isPositiveAndBelow (id, C_numProperties) ? nameLabels[id] : nullptr;
}

bool XObjectPropertyDisplay::XisRowShown (int id) const noexcept
{
    return juce::isPositiveAndBelow (id, C_numProperties) && rowShown[(size_t) id];
}

bool XObjectPropertyDisplay::XisGroupShown (int group) const noexcept
{
    return juce::isPositiveAndBelow (group, C_numGroups) && groupShown[(size_t) group];
}

int XObjectPropertyDisplay::XgetRowTop (int id) const noexcept
{
    return juce::isPositiveAndBelow (id, C_numProperties) ? rowTop[(size_t) id] : -1;
}

int XObjectPropertyDisplay::XgetEditorHeight (int id) const noexcept
{
    return juce::isPositiveAndBelow (id, C_numProperties) ? editorHeight[(size_t) id] : 0;
}

int XObjectPropertyDisplay::XgetGroupHeight (int group) const noexcept
{
    return juce::isPositiveAndBelow (group, C_numGroups) ? groupHeight[(size_t) group] : 0;
}

//==============================================================================
void XObjectPropertyDisplay::XloadSelection (XUndoableContainer* undo, const XPropertySource& from, bool flag1, bool flag2)
{
    undoContainer = undo;
    sourceOwner = from.owner;
    loadFlag1 = flag1;
    loadFlag2 = flag2;
    sourceObjects.clearQuick();

    if (! from.components.isEmpty())
    {
        source = Source::components;
        sourceObjects.addArray (from.components);
    }
    else if (! from.links.isEmpty())
    {
        source = Source::links;

        for (auto* link : from.links)
            sourceObjects.add (link);
    }
    else if (! from.ioPoints.isEmpty())
    {
        source = Source::ioPoints;

        for (auto* io : from.ioPoints)
            sourceObjects.add (io);
    }
    else if (from.editor != nullptr)
    {
        source = Source::editor;
        sourceObjects.add (from.editor);
    }
    else
    {
        source = Source::none;
    }

    xreloadRows();
    xrepositionAttributes();
    repaint();
    xlogLoad ("XObjectPropertyDisplay::XloadSelection: ");
}

void XObjectPropertyDisplay::xlogLoad (const char* prefix) const
{
    if (XLogger::C_CurrentLogLevel.load() < (int) XLogLevelDebug)
        return;

    // Which groups show and which rows differ; values stay out of the log (passwords).
    juce::StringArray groups, differing;

    for (int group = 0; group < C_numGroups; ++group)
        if (groupShown[(size_t) group])
            groups.add (juce::String (group));

    for (auto id : shownRows)
        if (auto* record = propertyData.XgetPropertyData ((QueltaPropertyID) id); record->multiple && ! record->sameValue)
            differing.add (juce::String (id));

    XLogger::Xlog (XLogLevelDebug, prefix + juce::String (sourceObjects.size()) + " object(s); groups "
                                       + groups.joinIntoString (",") + "; differing " + differing.joinIntoString (","));
}

void XObjectPropertyDisplay::XreloadShownObjects()
{
    // An edit box being committed is what changed; it reloads itself.
    if (committing)
        return;

    xreloadRows();
    xrepositionAttributes();
    repaint();
    xlogLoad ("XObjectPropertyDisplay::XreloadShownObjects: ");
}

void XObjectPropertyDisplay::XloadObjects (const juce::Array<XBaseObject*>& objects)
{
    XPropertySource from;
    from.components = objects;
    XloadSelection (nullptr, from, false, false);
}

void XObjectPropertyDisplay::XforgetObject (XBaseObject* object)
{
    if (object == nullptr)
        return;

    sourceObjects.removeAllInstancesOf (object);
}

void XObjectPropertyDisplay::XforgetOwner (const void* owner)
{
    if (owner == nullptr || owner != sourceOwner)
        return;

    XloadSelection (nullptr, {}, false, false);
}

void XObjectPropertyDisplay::XforgetViewsOf (const XBaseObject* model)
{
    if (model == nullptr)
        return;

    for (int i = sourceObjects.size(); --i >= 0;)
    {
        auto* object = sourceObjects.getUnchecked (i);
        auto* view = dynamic_cast<XGUIComponent*> (object);
        const XBaseObject* shown = view != nullptr ? view->model : object;

        if (shown == model || (shown != nullptr && shown->parent == model))
            sourceObjects.remove (i);
    }
}

void XObjectPropertyDisplay::xreloadRows()
{
    propertyData.XclearAll();
    groupShown.fill (false);
    rowShown.fill (false);

    for (auto* object : sourceObjects)
        if (object != nullptr)
            object->XloadPropertyAttributes (propertyData, loadFlag1, loadFlag2);

    xshowLoadedRows();
}

void XObjectPropertyDisplay::xshowLoadedRows()
{
    shownRows.clearQuick();

    for (int id = 0; id < C_numProperties; ++id)
    {
        auto* record = const_cast<XPropertyData*> (propertyData.XgetPropertyData ((QueltaPropertyID) id));

        if (record == nullptr || ! record->present)
            continue;

        rowShown[(size_t) id] = true;
        groupShown[(size_t) C_catalogue[id].group] = true;
        xupdatePropertyData ((QueltaPropertyID) id, *record);
    }

    for (int group = 0; group < C_numGroups; ++group)
        if (groupShown[(size_t) group])
            for (auto id : groupProperties[(size_t) group])
                if (rowShown[(size_t) id])
                    shownRows.add (id);
}

void XObjectPropertyDisplay::xapplyMasking (int id, bool differing)
{
    if (! xisPassword (id))
        return;

    // The marker stays readable; a password never is.
    if (auto* box = dynamic_cast<XBaseInputTextBox*> (rowEditor[(size_t) id]))
        box->XgetEditor().setPasswordCharacter (differing ? (juce::juce_wchar) 0 : (juce::juce_wchar) 0x2022);
}

void XObjectPropertyDisplay::xupdatePropertyData (QueltaPropertyID propertyID, XPropertyData& data)
{
    const auto id = (int) propertyID;

    if (! juce::isPositiveAndBelow (id, C_numProperties))
        return;

    const auto& entry = C_catalogue[id];
    auto* editor = rowEditor[(size_t) id];

    if (entry.kind < 0 || entry.kind >= C_numKinds || editor == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XObjectPropertyDisplay::XObjectPropertyDisplay: Unknown property type");
        return;
    }

    const auto enabled = data.multiple ? (entry.enableMultipleEdit == 1 && ! data.readOnly) : ! data.readOnly;
    const auto differing = data.multiple && ! data.sameValue;

    if ((entry.kind == kNumberChoice || entry.kind == kTextChoice) && entry.systemDefinedLimits == 0)
        static_cast<XBaseComboBox*> (editor)->XsetOptions (data.choiceTexts, data.choiceValues);

    editor->XsetEnable (enabled);
    editor->multiple = data.multiple;
    editor->valuesEqual = data.sameValue || ! data.multiple;

    switch (entry.kind)
    {
        case kText: case kMultiline: case kDate: case kTime: case kTallText:
            xapplyMasking (id, differing);
            static_cast<XStringInputTextBox*> (editor)->XshowValue (data.value.toString());
            break;

        case kInt32:
        {
            auto* box = static_cast<XInt32InputTextBox*> (editor);

            // A text value in a number row reads as 0.
            const auto number = data.value.isString() ? data.value.toString().getIntValue() : (int) data.value;

            if (differing)
                box->committedValue = C_noNumber;

            box->XshowValue (number);
            break;
        }

        case kInt64:
        {
            auto* box = static_cast<XInt64InputTextBox*> (editor);
            const auto number = data.value.isString() ? data.value.toString().getLargeIntValue() : (juce::int64) data.value;

            if (differing)
                box->committedValue = C_noNumber;

            box->XshowValue (number);
            break;
        }

        case kColour:       static_cast<XColorComboBox*> (editor)->XsetValue (data.value.toString()); break;
        case kNumberChoice: static_cast<XNumberComboBox*> (editor)->XsetValue ((int) data.value); break;
        case kTextChoice:   static_cast<XStringComboBox*> (editor)->XsetValue (data.value.toString()); break;
        case kYesNo:        static_cast<XBooleanComboBox*> (editor)->XsetValue ((bool) data.value); break;
        case kCheckBox:     static_cast<XBooleanCheckBox*> (editor)->XshowValue ((bool) data.value); break;
        case kFile:         static_cast<XFileSelectionBox*> (editor)->XshowValue (data.value.toString()); break;
        case kAction:       static_cast<XBaseActionButton*> (editor)->XshowValue (data.value.toString()); break;

        case kActionList:
        {
            // The list paints from the values: keep them beyond the next clear of the data list.
            actionListValue = data.value.getArray() != nullptr ? data.value : juce::var (juce::Array<juce::var>());
            auto* list = static_cast<XBaseActionList*> (editor);
            list->XshowValue (data.value.getArray() != nullptr ? actionListValue.getArray() : nullptr);
            editorHeight[(size_t) id] = 18 + 35 * list->rowCount;

            // Showing the entries enables their buttons: the row's state comes last.
            list->XsetEnable (enabled);
            break;
        }

        case kPercentage:
            static_cast<XBasePercentageBar*> (editor)->XshowValue ((double) data.value);
            break;

        default:
            break;
    }
}

//==============================================================================
void XObjectPropertyDisplay::xrepositionAttributes()
{
    const auto width = layoutWidth;
    const auto b = width < 132 ? 40 : juce::jmin ((width - 12) / 3, 100);
    auto y = 20;

    for (int group = 0; group < C_numGroups; ++group)
    {
        groupHeight[(size_t) group] = 0;
        const auto& editors = groupEditors[(size_t) group];
        const auto& ids = groupProperties[(size_t) group];

        for (int i = 0; i < editors.size(); ++i)
        {
            auto* editor = editors[i];
            const auto id = ids[i];

            if (editor == nullptr)
                continue;

            auto* label = nameLabels[id];

            if (groupShown[(size_t) group] && rowShown[(size_t) id])
            {
                // A choice too long for one line takes the lines it needs.
                const auto wide = C_catalogue[id].kind == kActionList;
                const auto editorWidth = wide ? width - 32 : width - b - 47;
                const auto h = editor->XheightAtWidth (editorWidth, editorHeight[(size_t) id]);
                editor->XsetSizeAndPosition (wide ? 10 : b + 25, y, editorWidth, h);

                editor->XsetVisible (true);
                rowTop[(size_t) id] = y;
                // A name too long for its column takes two lines, the row as high as they need.
                const auto nameFits = XLookAndFeel::XtextFits (label->getText(), label->getFont(),
                                                               (float) (b + 20 - label->getBorderSize().getLeftAndRight()), 16.0f, 1);
                const auto nameHeight = nameFits ? 18 : 2 + 2 * juce::roundToInt (std::ceil (label->getFont().getHeight()));
                label->setBounds (5, y, b + 20, nameHeight);
                label->setVisible (true);
                const auto rowHeight = juce::jmax (h, nameHeight);
                groupHeight[(size_t) group] += rowHeight + 2;
                y += rowHeight + 2;
            }
            else
            {
                rowTop[(size_t) id] = -1;
                editor->XsetVisible (false);
                label->setVisible (false);
            }
        }

        if (groupShown[(size_t) group])
            y += 30;
    }

    const auto height = y < 42 ? 0 : y - 22;
    setBounds (0, 0, height > layoutHeight ? width - 12 : width, height);
}

void XObjectPropertyDisplay::paint (juce::Graphics& g)
{
    g.setColour (XGUIConstant::C_propertyPanelBackgroundColour);
    g.fillRect (g.getClipBounds());
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeSmall));

    auto y = 3;
    const auto w = getWidth();

    for (int group = 0; group < C_numGroups; ++group)
    {
        if (! groupShown[(size_t) group])
            continue;

        const auto boxHeight = groupHeight[(size_t) group];
        g.setColour (XGUIConstant::C_propertyPanelGroupBoxColour);
        g.drawRoundedRectangle (5.0f, (float) y, (float) (w - 10), (float) (boxHeight + 24), 5.0f, 2.0f);
        g.setColour (XGUIConstant::C_propertyPanelGroupTextColour);
        g.drawText (C_GroupName[group], 10, y + 3, w - 20, 15, juce::Justification::centredLeft, true);
        y += boxHeight + 30;
    }
}

//==============================================================================
XBaseObject* XObjectPropertyDisplay::xundoObjectOf (XBaseObject* object) const
{
    switch (source)
    {
        case Source::components:
        case Source::links:
            if (auto* view = dynamic_cast<XGUIComponent*> (object))
                return view->model;

            return object;

        case Source::ioPoints:
            if (auto* view = dynamic_cast<XGUIComponent*> (object); view != nullptr && view->model != nullptr)
                return const_cast<XBaseObject*> (view->model->parent);

            return nullptr;

        default:
            return nullptr;
    }
}

void XObjectPropertyDisplay::XpropertyDataChangedHandler (int propertyID, juce::var& value)
{
    if (committing || ! juce::isPositiveAndBelow (propertyID, C_numProperties))
        return;

    const juce::ScopedValueSetter<bool> guard (committing, true);

    if (undoContainer != nullptr)
    {
        undoContainer->XpushUndoBufferStart();
        undoContainer->groupOpen = true;
    }

    propertyData.XclearAll();
    groupShown.fill (false);
    rowShown.fill (false);

    // The objects may change the list while updating (a prompt that ends in a removal): work
    // on a copy and skip what was forgotten meanwhile.
    const auto objects = sourceObjects;

    for (auto* object : objects)
    {
        if (object == nullptr || ! sourceObjects.contains (object))
            continue;

        if (undoContainer != nullptr && source != Source::editor)
            if (auto* recorded = xundoObjectOf (object))
                undoContainer->XpushUndoBuffer (QueltaUndoActionTypeModify, recorded);

        // Each object is read back right after its own update.
        object->XupdatePropertyAttributes ((QueltaPropertyID) propertyID, value);

        if (sourceObjects.contains (object))
            object->XloadPropertyAttributes (propertyData, loadFlag1, loadFlag2);
    }

    if (undoContainer != nullptr)
        undoContainer->groupOpen = false;

    xshowLoadedRows();
    xrepositionAttributes();
    repaint();
    xlogLoad (("XObjectPropertyDisplay::XpropertyDataChangedHandler: property " + juce::String (propertyID) + " applied; ").toRawUTF8());
}
