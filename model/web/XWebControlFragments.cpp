// The web fragments of the panel controls: the control part every control shares (bound
// parameters, ranges, display texts, UI range), the configuration lines of the site's
// parameter file, and the entries and HTML blocks of buttons, dials, meters, LEDs, preset
// buttons and text boxes. Part of the classes named in each function.

#include "model/web/XWebFragment.h"
#include "model/core/components/XWebText.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/display/XControlLedComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/controls/text/XControlTextBoxComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

using namespace XWebFragment;

//==============================================================================
// Control part

int XControlBaseComponent::XwebParameterHash (XDSPParameterID& parameter)
{
    const auto key = juce::String ((juce::uint64) parameter.XgetDevicePhysicalID()) + ":" + juce::String (parameter.XgenerateProxyKey());
    juce::uint32 h = 0;

    for (auto c : key)
        h = h * 31u + (juce::uint32) c;

    return (int) h;
}

bool XControlBaseComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                               XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    if (! XSizableComponent::XgenerateWebFiles (htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    const int count = dspParameters.size();

    if (count > 0)
    {
        juce::StringArray devices, modules, types, moduleIDs, channels, auxes, params;

        for (auto* parameter : dspParameters)
        {
            devices.add (XWebText::XformatDeviceID (parameter->XgetDevicePhysicalID()));
            modules.add (XWebText::XquoteForScript (parameter->XgetModuleDefinitionName()));
            types.add (juce::String ((int) parameter->XgetDSPModType()));
            moduleIDs.add (juce::String ((int) parameter->XgetModulePermID()));
            channels.add (juce::String ((int) parameter->XgetDSPChannelID()));
            auxes.add (juce::String ((int) parameter->XgetDSPAuxID()));
            params.add (juce::String ((int) parameter->XgetDSPParamID()));
        }

        juce::String text;
        text << "numParam:" << count << ",\n"
             << "device:[" << devices.joinIntoString (", ") << "],\n"
             << "modName:[" << modules.joinIntoString (", ") << "],\n"
             << "modType:[" << types.joinIntoString (", ") << "],\n"
             << "modNum:[" << moduleIDs.joinIntoString (", ") << "],\n"
             << "channel:[" << channels.joinIntoString (", ") << "],\n"
             << "aux:[" << auxes.joinIntoString (", ") << "],\n"
             << "param:[" << params.joinIntoString (", ") << "],\n";
        XWebText::Xwrite (scriptStream, text);
    }
    else
    {
        XWebText::Xwrite (scriptStream, "numParam:0,\n");
    }

    auto* definition = parameterDefinition;

    if (auto* dsp = dynamic_cast<XDSPParameterDefinition*> (definition))
    {
        const juce::int64 uimax = juce::jmin ((juce::int64) dsp->maximum, (juce::int64) uiMax);
        const juce::int64 uimin = juce::jmax ((juce::int64) dsp->minimum, (juce::int64) uiMin);
        const juce::int64 span = uimax - uimin;
        const juce::int64 k = (hasDynName && span >= 0) ? span + 1 : 0;

        XWebText::Xwrite (scriptStream, "max:" + juce::String (dsp->maximum) + ", min:" + juce::String (dsp->minimum)
                                            + ", step:" + juce::String (dsp->step) + ",\n");

        if (dsp->valueNamesOn)
        {
            juce::StringArray texts;
            bool cut = false;

            if (k > 0)
            {
                const auto wanted = juce::jmin (k, (juce::int64) dynDisplayNames.size());

                for (juce::int64 n = 0; n < wanted; ++n)
                {
                    if (texts.size() >= C_maxWebTexts) { cut = true; break; }
                    texts.add (XWebText::XquoteForScript (dynDisplayNames[(int) n]));
                }
            }
            else
            {
                for (juce::int64 v = dsp->minimum; v <= dsp->maximum; ++v)
                {
                    if (texts.size() >= C_maxWebTexts) { cut = true; break; }
                    texts.add (XWebText::XquoteForScript (dsp->XconvertRawValueToDisplayString ((int) v)));
                }
            }

            if (cut)
                XLogger::Xlog (XLogLevelWarning, "XControlBaseComponent::XgenerateWebFiles: control X_" + juce::String (componentID)
                                                     + " has more display texts than " + juce::String (C_maxWebTexts)
                                                     + "; the web page lists the first ones only");

            XWebText::Xwrite (scriptStream, "mapStr:true, str:[" + texts.joinIntoString (", ") + "],\n");
        }
    }

    XWebText::Xwrite (scriptStream, juce::String ("nonControl:") + (nonControllable ? "true," : "false,") + "\n");

    juce::int64 u1 = uiMax, u2 = uiMin, u3 = uiStep;
    juce::String unitText;
    int precision = 0;

    if (definition != nullptr)
    {
        u1 = juce::jmin ((juce::int64) definition->maximum, (juce::int64) uiMax);
        u2 = juce::jmax ((juce::int64) definition->minimum, (juce::int64) uiMin);
        u3 = uiStep == C_notSetStep ? (juce::int64) definition->step : juce::jmax ((juce::int64) definition->step, (juce::int64) uiStep);
        unitText = definition->unit;
        precision = (int) definition->precision;
    }

    juce::String range;
    range << "uimax:" << u1 << ", uimin:" << u2 << ", uistep:" << u3 << ", unit:" << XWebText::XquoteForScript (unitText)
          << ", showunit:" << (showUnit ? "true" : "false") << ", precision:" << precision;
    XWebText::Xwrite (scriptStream, range);

    for (auto* parameter : dspParameters)
    {
        const int hash = XwebParameterHash (*parameter);

        if (parameterMap.contains (hash))
        {
            if (auto* pages = parameterMap[hash]; pages != nullptr && ! pages->contains (pageIndex))
                pages->set (pageIndex, pageIndex);
        }
        else
        {
            auto pages = std::make_unique<juce::HashMap<int, int>>();
            pages->set (pageIndex, pageIndex);
            parameterMap.set (hash, pages.release());
        }
    }

    return true;
}

bool XControlBaseComponent::XgenerateWebConfigFiles (juce::OutputStream* stream, XWebParameterMap& parameterMap)
{
    for (auto* parameter : dspParameters)
    {
        const int hash = XwebParameterHash (*parameter);

        if (! parameterMap.contains (hash))
            continue;

        std::unique_ptr<juce::HashMap<int, int>> pages (parameterMap[hash]);
        parameterMap.remove (hash);
        juce::StringArray pageList;

        if (pages != nullptr)
            for (juce::HashMap<int, int>::Iterator i (*pages); i.next();)
                pageList.add (juce::String (i.getKey()));

        juce::String line ("<DSP");
        line << " DEV=\"" << XWebText::XformatDeviceID (parameter->XgetDevicePhysicalID()) << "\""
             << " NAME=\"" << XXMLUtility::XconvertTextForXML (parameter->XgetModuleDefinitionName()) << "\""
             << " MT=\"" << (int) parameter->XgetDSPModType() << "\""
             << " MOD=\"" << (int) parameter->XgetModulePermID() << "\""
             << " CH=\"" << (int) parameter->XgetDSPChannelID() << "\""
             << " AUX=\"" << (int) parameter->XgetDSPAuxID() << "\""
             << " PARAM=\"" << (int) parameter->XgetDSPParamID() << "\""
             << " PAGE=\"" << pageList.joinIntoString (", ") << "\" ></DSP>\n";
        XWebText::Xwrite (stream, line);
    }

    return true;
}

//==============================================================================
// Buttons

namespace
{
    struct XButtonKind { const char* objectType; bool toggle; bool image; bool onImage; const char* comment; };

    const char* const C_actionComment = "   <!-- Action Button -->\n";
    const char* const C_toggleComment = "   <!-- Toggle Button -->\n";
    const char* const C_momentaryComment = "   <!-- Momentary Button -->\n";

    const XButtonKind C_buttonKinds[13] = {
        { "ActionButton", false, false, false, C_actionComment },
        { "ActionColorButton", false, false, false, C_actionComment },
        { "ActionRoundButton", false, false, false, C_actionComment },
        { "ToggleButton", true, false, false, C_toggleComment },
        { "ToggleColorButton", true, false, false, C_toggleComment },
        { "ToggleRoundButton", true, false, false, C_toggleComment },
        { "ActionImageButton", false, true, false, C_actionComment },
        { "ToggleImageButton", true, true, true, C_toggleComment },
        { "ActionSimpleButton", false, false, false, C_actionComment },
        { "ToggleSimpleButton", true, false, false, C_toggleComment },
        { "ToggleRoundButton", true, false, false, C_momentaryComment },
        { "ToggleImageButton", true, true, true, C_momentaryComment },
        { "ToggleSimpleButton", true, false, false, C_momentaryComment },
    };

    juce::String xlabel (const juce::String& text)
    {
        return XWebText::XquoteForScript (XUtility::XconvertLabelStringToWebLabelString (text));
    }
}

bool XControlButtonComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                 XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    const XButtonKind* kind = juce::isPositiveAndBelow (buttonType - 1, 13) ? &C_buttonKinds[buttonType - 1] : nullptr;

    XWebText::Xwrite (scriptStream, XentryHead (objectIndex));
    XWebText::Xwrite (scriptStream, XobjectLine (kind != nullptr ? kind->objectType : "", componentID));

    if (! XControlBaseComponent::XgenerateWebFiles (htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    if (kind == nullptr)
    {
        XWebText::Xwrite (scriptStream, C_entryEnd);
        return true;
    }

    if (kind->image)
    {
        XWebText::Xwrite (scriptStream, ",\n");
        juce::String images ("image:" + XWebText::XquoteForScript (buttonImageName));

        if (kind->onImage)
            images << ", onImage:" << XWebText::XquoteForScript (buttonOnImageName);

        XWebText::Xwrite (scriptStream, images);
    }

    XWebText::Xwrite (scriptStream, ",\n");

    if (kind->toggle)
        XWebText::Xwrite (scriptStream, "objLabel:" + xlabel (buttonOffText) + ", objOnLabel:" + xlabel (buttonOnText)
                                            + ", objOffColor:" + XWebText::XquoteForScript (buttonOffColor)
                                            + ", reverse:" + (buttonReverse ? "true" : "false") + "\n");
    else
        XWebText::Xwrite (scriptStream, "objLabel:" + xlabel (buttonOffText) + ", actionValue:" + juce::String (targetValue) + "\n");

    XWebText::Xwrite (scriptStream, C_entryEnd);

    XWebText::Xwrite (htmlStream, kind->comment);
    XWebText::Xwrite (htmlStream, XopenLine ("XButtonObject", componentID, "_Obj"));
    XWebText::Xwrite (htmlStream, XelementLine ("XButtonOffMask", componentID, "_OffMask"));
    XWebText::Xwrite (htmlStream, XelementLine ("XButtonName", componentID, "_Name"));
    XWebText::Xwrite (htmlStream, XelementLine ("XButtonAction", componentID, "_Action"));
    XWebText::Xwrite (htmlStream, XcoverLine (componentID));
    return true;
}

//==============================================================================
// Dials

namespace
{
    struct XDialKind { const char* objectType; bool colours; const char* comment; };

    const XDialKind C_dialKinds[12] = {
        { "Dial", false, "   <!-- Round Dial -->\n" },
        { "VerticalSlider", false, "   <!-- Vertical Slider -->\n" },
        { "HorizontalSlider", false, "   <!-- Horizontal Slider -->\n" },
        { "TextDial", false, "   <!-- Text Dial -->\n" },
        { "UpDownDial", false, "   <!-- Up Down Dial -->\n" },
        { "UpDownScaleDial", false, "   <!-- Up Down Scale Dial -->\n" },
        { "OptionDial", false, "   <!-- Option Dial -->\n" },
        { "CompactDial", false, "   <!-- Text Dial -->\n" },
        { "VerticalSimpleSlider", true, "   <!-- Vertical Simple Slider -->\n" },
        { "HorizontalSimpleSlider", true, "   <!-- Horizontal Simple Slider -->\n" },
        { "SimpleDial", true, "   <!-- Simple Round Dial -->\n" },
        { "OptionDial", false, "   <!-- Radio Button Dial TEMP use Option menu -->\n" },
    };
}

bool XControlDialComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                               XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    const XDialKind* kind = juce::isPositiveAndBelow (dialType - 1, 12) ? &C_dialKinds[dialType - 1] : nullptr;

    XWebText::Xwrite (scriptStream, XentryHead (objectIndex));
    XWebText::Xwrite (scriptStream, XobjectLine (kind != nullptr ? kind->objectType : "", componentID));

    if (! XControlBaseComponent::XgenerateWebFiles (htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    if (kind != nullptr && kind->colours)
    {
        XWebText::Xwrite (scriptStream, ",\n");
        XWebText::Xwrite (scriptStream, "objKnobColor:" + XWebText::XquoteForScript (knobColor)
                                            + ", objRailColor:" + XWebText::XquoteForScript (railColor));
    }

    XWebText::Xwrite (scriptStream, C_entryEnd);

    if (kind == nullptr)
        return true;

    const auto id = componentID;
    auto* html = htmlStream;
    XWebText::Xwrite (html, kind->comment);

    switch (dialType)
    {
        case 1:
        case 11:
            XWebText::Xwrite (html, XopenLine ("XDialObject", id, "_Obj"));

            if (dialType == 1)
                XWebText::Xwrite (html, XelementLine ("XDialRotateThumb", id, "_RotateThumb", true));
            else
                XWebText::Xwrite (html, "   <div class=\"XDialSimpleRotateThumb\" id=\"" + XelementID (id, "_RotateThumb") + "\" >\n"
                                        "        <div class=\"XDialSimpleRotateMark\" id=\"" + XelementID (id, "_RotateMark") + "\" ></div>\n"
                                        "</div>\n");

            XWebText::Xwrite (html, XelementLine ("XDialUp", id, "_Up", true));
            XWebText::Xwrite (html, XelementLine ("XDialDown", id, "_Down", true));
            XWebText::Xwrite (html, XvalueLines ("XDialValueHolder", "XDialValue", id, nonControllable));
            break;

        case 4:
        case 8:
            XWebText::Xwrite (html, XopenLine ("XDialObject", id, "_Obj"));
            XWebText::Xwrite (html, XelementLine ("XDialThumb", id, "_Thumb", true));
            XWebText::Xwrite (html, XelementLine ("XDialIndicator", id, "_Indicator", true));
            XWebText::Xwrite (html, XvalueLines ("XDialValueHolder", "XDialValue", id, nonControllable));
            break;

        case 2:
        case 3:
        case 9:
        case 10:
        {
            const bool vertical = dialType == 2 || dialType == 9;
            const bool simple = dialType >= 9;
            XWebText::Xwrite (html, XopenLine (vertical ? "XVerticalSliderObject" : "XHorizontalSliderObject", id, "_Obj"));
            XWebText::Xwrite (html, XelementLine (vertical ? "XVerticalSliderSlit" : "XHorizontalSliderSlit", id, "_Slit"));
            XWebText::Xwrite (html, XelementLine (vertical ? (simple ? "XVerticalSimpleSliderThumb" : "XVerticalSliderThumb")
                                                           : (simple ? "XHorizontalSimpleSliderThumb" : "XHorizontalSliderThumb"),
                                                  id, "_Thumb"));
            XWebText::Xwrite (html, XvalueLines (vertical ? "XVerticalSliderValueHolder" : "XHorizontalSliderValueHolder",
                                                 vertical ? "XVerticalSliderValue" : "XHorizontalSliderValue", id, nonControllable));
            break;
        }

        case 5:
        case 6:
            XWebText::Xwrite (html, XopenLine ("XDialObject", id, "_Obj"));
            XWebText::Xwrite (html, XelementLine ("XDialUp", id, "_Up", true));
            XWebText::Xwrite (html, XelementLine ("XDialDown", id, "_Down", true));

            if (dialType == 6)
            {
                XWebText::Xwrite (html, XelementLine ("XDial1X", id, "_1X", true));
                XWebText::Xwrite (html, XelementLine ("XDial5X", id, "_5X", true));
                XWebText::Xwrite (html, XelementLine ("XDial10X", id, "_10X", true));
            }

            XWebText::Xwrite (html, XvalueLines ("XDialValueHolder", "XDialValue", id, nonControllable));
            break;

        default: // 7 and 12: an option menu
            XWebText::Xwrite (html, XopenLine ("XOptionObject", id, "_Obj"));
            XWebText::Xwrite (html, "   <select class=\"XOptionSelect\" id=\"" + XelementID (id, "_Select") + "\" "
                                        + (nonControllable ? "disabled" : "") + "></select>\n");
            break;
    }

    XWebText::Xwrite (html, XcoverLine (id));
    return true;
}

//==============================================================================
// Meters

bool XControlMeterComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    static const char* const types[4] = { "VerticalMeter", "HorizontalMeter", "VerticalPeakMeter", "HorizontalPeakMeter" };
    const bool known = juce::isPositiveAndBelow (meterType - 1, 4);

    XWebText::Xwrite (scriptStream, XentryHead (objectIndex));
    XWebText::Xwrite (scriptStream, XobjectLine (known ? types[meterType - 1] : "", componentID));

    if (! XControlBaseComponent::XgenerateWebFiles (htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    XWebText::Xwrite (scriptStream, ",\n");
    XWebText::Xwrite (scriptStream, "objLEDColor:" + XWebText::XquoteForScript (ledColour)
                                        + ", objLEDOffColor:" + XWebText::XquoteForScript (ledOffColour));
    XWebText::Xwrite (scriptStream, C_entryEnd);

    if (! known)
        return true;

    const bool vertical = meterType == 1 || meterType == 3;
    const juce::String o (vertical ? "Vertical" : "Horizontal");
    const auto id = componentID;
    const auto cls = [&o] (const char* part) { return "X" + o + "Meter" + part; };

    XWebText::Xwrite (htmlStream, "   <!-- " + o + " Meter -->\n");
    XWebText::Xwrite (htmlStream, XopenLine (cls ("Object").toRawUTF8(), id, "_Obj"));
    XWebText::Xwrite (htmlStream, XelementLine (cls ("Scale").toRawUTF8(), id, "_Scale"));
    XWebText::Xwrite (htmlStream, XelementLine (cls ("Mask").toRawUTF8(), id, "_Mask"));
    XWebText::Xwrite (htmlStream, XelementLine (cls ("OffMask").toRawUTF8(), id, "_OffMask"));
    XWebText::Xwrite (htmlStream, XelementLine (cls ("Peak").toRawUTF8(), id, "_Peak"));
    XWebText::Xwrite (htmlStream, XvalueLines (cls ("ValueHolder").toRawUTF8(), cls ("Value").toRawUTF8(), id, true));
    XWebText::Xwrite (htmlStream, XcoverLine (id));
    return true;
}

//==============================================================================
// LEDs and text boxes

namespace
{
    juce::String xledBlock (const char* comment, juce::uint16 id, bool readOnly)
    {
        return juce::String (comment) + XopenLine ("XLedObject", id, "_Obj") + XelementLine ("XLedOnMask", id, "_OnMask")
               + XelementLine ("XLedOffMask", id, "_OffMask") + XvalueLines ("XLedValueHolder", "XLedValue", id, readOnly)
               + XcoverLine (id);
    }
}

bool XControlLedComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                              XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    XWebText::Xwrite (scriptStream, XentryHead (objectIndex));
    XWebText::Xwrite (scriptStream, XobjectLine ("Led", componentID));

    if (! XControlBaseComponent::XgenerateWebFiles (htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    XWebText::Xwrite (scriptStream, juce::String (",\nreverse:") + (reverse ? "true" : "false") + ", threshold:" + juce::String (threshold)
                                        + ", ledColor:" + XWebText::XquoteForScript (ledColour) + "\n");
    XWebText::Xwrite (scriptStream, C_entryEnd);
    XWebText::Xwrite (htmlStream, xledBlock ("   <!-- Led -->\n", componentID, nonControllable));
    return true;
}

bool XControlTextBoxComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                  XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    // The text box shows its value through the LED's script (its block has the LED's
    // elements), so its entry names a type and the element prefix that script needs.
    XWebText::Xwrite (scriptStream, XentryHead (objectIndex));
    XWebText::Xwrite (scriptStream, XobjectLine ("TextBox", componentID));

    if (! XControlBaseComponent::XgenerateWebFiles (htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    XWebText::Xwrite (scriptStream, C_entryEnd);
    XWebText::Xwrite (htmlStream, xledBlock ("   <!-- Text Box -->\n", componentID, nonControllable));
    return true;
}

//==============================================================================
// Preset buttons

bool XControlPresetButtonComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                       XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    XWebText::Xwrite (scriptStream, XentryHead (objectIndex));
    XWebText::Xwrite (scriptStream, XobjectLine ("PresetButton", componentID));

    if (! XControlBaseComponent::XgenerateWebFiles (htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    if (dspParameters.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XControlPresetButtonComponent::XgenerateWebFiles: preset button X_" + juce::String (componentID)
                                           + " is bound to no parameter");
        return false;
    }

    XWebText::Xwrite (scriptStream, ",\n");

    if (toAllDevices && ! allDeviceIDs.isEmpty())
    {
        juce::StringArray ids;

        for (auto id : allDeviceIDs)
            ids.add (XWebText::XformatDeviceID ((juce::uint64) id));

        XWebText::Xwrite (scriptStream, "toAllDevice:true, deviceList:[" + ids.joinIntoString (", ") + "],\n");
    }

    XWebText::Xwrite (scriptStream, "presetID:" + juce::String ((int) presetID) + ", presetNameString:"
                                        + XWebText::XquoteForScript (presetName) + "\n");
    XWebText::Xwrite (scriptStream, C_entryEnd);

    XWebText::Xwrite (htmlStream, juce::String ("   <!-- Preset Button -->\n") + XopenLine ("XPresetObject", componentID, "_Obj")
                                      + XelementLine ("XPresetNumber", componentID, "_Number")
                                      + XelementLine ("XPresetName", componentID, "_Name")
                                      + "   <div class=\"XPresetAction\" id=\"" + XelementID (componentID, "_Action") + "\"></div>\n   </div>\n");
    return true;
}
