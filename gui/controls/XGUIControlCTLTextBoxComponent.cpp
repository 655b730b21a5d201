#include "gui/controls/XGUIControlCTLTextBoxComponent.h"

#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/controls/text/XControlCTLTextBoxComponent.h"

namespace
{
    constexpr int C_nonASCIIMessage = 392;
    constexpr int C_percentageMessage = 393;
    constexpr int C_invalidIPMessage = 394;
    constexpr int C_tooLongMessage = 492;
    const char* const C_tooLongUnit = " Characters";
    constexpr int C_buttonWidth = 40;

    /** Each byte as one character, up to the first zero byte. */
    juce::String xbytesAsText (const juce::MemoryBlock& bytes)
    {
        juce::String text;
        const auto* p = static_cast<const juce::uint8*> (bytes.getData());

        for (size_t i = 0; i < bytes.getSize() && p[i] != 0; ++i)
            text << juce::String::charToString ((juce::juce_wchar) p[i]);

        return text;
    }

    float xfontHeight (int size)   { return juce::jlimit (0.1f, 10000.0f, (float) size); }
}

XGUIControlCTLTextBoxComponent::XGUIControlCTLTextBoxComponent (XComponent* textModel)
    : XGUIControlComponent (textModel)
{
    minimumWidth = baseMinimumWidth = 70;
    minimumHeight = baseMinimumHeight = 20;
}

XGUIControlCTLTextBoxComponent::~XGUIControlCTLTextBoxComponent()
{
    hexButton.removeListener (this);
    label.removeListener (this);
    label.XremoveClickListener (this);
}

XControlCTLTextBoxComponent* XGUIControlCTLTextBoxComponent::XgetCTLTextBoxModel() const noexcept
{
    return dynamic_cast<XControlCTLTextBoxComponent*> (model);
}

void XGUIControlCTLTextBoxComponent::XobjectInitialize()
{
    hexDisplay = true;
    XGUIControlComponent::XobjectInitialize();
}

void XGUIControlCTLTextBoxComponent::XinstantiateGUIChildObject()
{
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::textColourId, textColour);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, true, false);
    label.addListener (this);
    label.XaddClickListener (this);
    addAndMakeVisible (label);

    if (auto* text = XgetCTLTextBoxModel())
        hexDisplay = text->hexMode != 2;

    hexButton.setButtonText (hexDisplay ? "Hex" : "ASCII");
    hexButton.addListener (this);
    addAndMakeVisible (hexButton);
    XGUIControlComponent::XinstantiateGUIChildObject();
}

void XGUIControlCTLTextBoxComponent::XobtainDataFromModel()
{
    XGUIControlComponent::XobtainDataFromModel();

    if (auto* text = XgetCTLTextBoxModel())
    {
        label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label.setColour (juce::Label::textColourId, textColour);
        label.setJustificationType (juce::Justification::centred);
        label.setFont (juce::Font (xfontHeight (text->fontSize)));
        label.setEditable (false, ! inoperable, false);

        if (text->valueType >= textType && text->valueType <= ipAddressType)
        {
            label.setText (XdisplayText(), juce::dontSendNotification);
            hexButton.setButtonText (hexDisplay ? "Hex" : "ASCII");
            hexButton.setVisible (text->hexMode == 1 || text->hexMode == 2);
        }
    }

    repaint();
}

//==============================================================================
juce::String XGUIControlCTLTextBoxComponent::XdisplayText()
{
    auto* text = XgetCTLTextBoxModel();

    if (text == nullptr)
        return label.getText();

    const auto& value = text->dspValue;

    switch (text->valueType)
    {
        case textType:
            if ((text->hexMode == 1 || text->hexMode == 2) && hexDisplay)
                return XUtility::XconvertStringToHexDisplayStirng (value.toString());

            return value.toString();

        case integerType:
            return juce::String ((int) value);

        case numberType:
        case percentageType:
            return juce::String ((double) value);

        case byteStreamType:
        {
            const auto* bytes = value.getBinaryData();

            if (bytes == nullptr || bytes->isEmpty())
                return {};

            const auto ascii = XUtility::XisASCIIHexData (*bytes);

            if (text->hexMode == 3)
            {
                hexDisplay = false;
                return ascii ? xbytesAsText (*bytes) : XUtility::XconvertByteToASCII (*bytes);
            }

            if (text->hexMode == 0 || hexDisplay)
                return XUtility::XconvertMemoryBlockToDisplayString (*bytes);

            if (! ascii)
            {
                hexDisplay = true;
                hexButton.setButtonText ("Hex");
                return XUtility::XconvertMemoryBlockToDisplayString (*bytes);
            }

            return xbytesAsText (*bytes);
        }

        case ipAddressType:
            return value.toString();

        default:
            return label.getText();
    }
}

void XGUIControlCTLTextBoxComponent::XcontrolComponentValueChangedHandler (XBaseObject*)
{
    if (XgetCTLTextBoxModel() != nullptr)
        label.setText (XdisplayText(), juce::dontSendNotification);
}

//==============================================================================
bool XGUIControlCTLTextBoxComponent::xtooLong (const juce::String& text) const
{
    auto* model = XgetCTLTextBoxModel();

    if (model == nullptr || model->maxAscii <= 0 || text.length() <= model->maxAscii)
        return false;

    XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_tooLongMessage) + juce::String (model->maxAscii) + C_tooLongUnit);
    return true;
}

bool XGUIControlCTLTextBoxComponent::xreadsAsNumber (const juce::String& text, bool allowFraction)
{
    // Leading blanks and a sign, then at least one digit (a fraction may start with the point).
    auto rest = text.trimStart();

    if (rest.startsWithChar ('+') || rest.startsWithChar ('-'))
        rest = rest.substring (1);

    if (allowFraction && rest.startsWithChar ('.'))
        rest = rest.substring (1);

    return rest.isNotEmpty() && juce::CharacterFunctions::isDigit (rest[0]);
}

void XGUIControlCTLTextBoxComponent::labelTextChanged (juce::Label*)
{
    XcommitText (label.getText());
}

void XGUIControlCTLTextBoxComponent::XcommitText (const juce::String& typed)
{
    auto* text = XgetCTLTextBoxModel();

    if (text == nullptr)
        return;

    switch (text->valueType)
    {
        case textType:
            // A text in hex display is shown, not edited: the typed hex goes nowhere.
            if (! (text->hexMode != 0 && hexDisplay) && ! xtooLong (typed))
                text->XupdateNetworkDSPValue (typed);
            break;

        case integerType:
            // Text without a number is refused, as the dial's value text is.
            if (xreadsAsNumber (typed, false))
                text->XupdateNetworkDSPValue ((int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(), (juce::int64) std::numeric_limits<int>::max(),
                                                                typed.trimStart().getLargeIntValue()));
            break;

        case numberType:
        case percentageType:
        {
            if (! xreadsAsNumber (typed, true))
                break;

            auto p = typed.getCharPointer();
            auto number = juce::CharacterFunctions::readDoubleValue (p);

            if (text->valueType == percentageType)
            {
                if (number < 0.0 || number > 100.0)
                {
                    XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_percentageMessage));
                    break;
                }

                number = (double) (juce::int64) (number * 10.0) / 10.0;
            }

            text->XupdateNetworkDSPValue (number);
            break;
        }

        case byteStreamType:
        {
            juce::MemoryBlock bytes;

            if (text->hexMode == 0 || hexDisplay)
                bytes.loadFromHexString (typed);
            else if (xtooLong (typed))
                break;
            else
                bytes.append (typed.toRawUTF8(), typed.getNumBytesAsUTF8());

            text->XupdateNetworkDSPValue (bytes);
            break;
        }

        case ipAddressType:
        {
            juce::uint8 address[4] = {};

            if (XUtility::XconvertStringToIPAddress (typed, address))
                text->XupdateNetworkDSPValue (typed);
            else
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidIPMessage));
            break;
        }

        default:
            return;
    }

    XcontrolComponentValueChangedHandler (text);
}

//==============================================================================
void XGUIControlCTLTextBoxComponent::buttonClicked (juce::Button* button)
{
    auto* text = XgetCTLTextBoxModel();

    if (button != &hexButton || text == nullptr)
        return;

    if (hexDisplay)
    {
        juce::MemoryBlock bytes;
        auto checked = false;

        if (text->valueType == byteStreamType)
        {
            if (const auto* held = text->dspValue.getBinaryData())
                bytes = *held;

            checked = true;
        }
        else if (text->valueType == textType)
        {
            // A text switches to ASCII only when it is hex digits of plain ASCII bytes.
            const auto held = text->dspValue.toString();

            if (! held.containsOnly ("0123456789AaBbCcDdEeFf"))
            {
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_nonASCIIMessage));
                return;
            }

            bytes.loadFromHexString (held);
            checked = true;
        }

        if (checked && ! XUtility::XisASCIIHexData (bytes))
        {
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_nonASCIIMessage));
            return;
        }
    }

    hexDisplay = ! hexDisplay;
    hexButton.setButtonText (hexDisplay ? "Hex" : "ASCII");
    XcontrolComponentValueChangedHandler (text);
}

//==============================================================================
void XGUIControlCTLTextBoxComponent::editorShown (juce::Label*, juce::TextEditor& editor)
{
    if (auto* text = XgetCTLTextBoxModel())
        editor.setFont (juce::Font (xfontHeight (text->fontSize)));

    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::highlightColourId, textColour);
}

void XGUIControlCTLTextBoxComponent::XclickableLabelMouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isCommandDown() || event.mods.isCtrlDown())
        XGUIDragableComponent::XperformControlThumbAction (QueltaControlSelectThumbPressed, event.getEventRelativeTo (this));
}

void XGUIControlCTLTextBoxComponent::XclickableLabelMouseUp (const juce::MouseEvent& event)
{
    if (! inoperable && (event.mods.isCommandDown() || event.mods.isCtrlDown()))
        XGUIDragableComponent::XperformControlThumbAction (QueltaControlSelectThumbReleased, event.getEventRelativeTo (this));
}

void XGUIControlCTLTextBoxComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIControlComponent::paint (g);
}

void XGUIControlCTLTextBoxComponent::resized()
{
    const auto W = getWidth(), H = getHeight();
    XGUIControlComponent::resized();

    auto* text = XgetCTLTextBoxModel();

    if (text == nullptr)
        return;

    if (text->hexMode == 1 || text->hexMode == 2)
    {
        label.setBounds (0, 0, W - C_buttonWidth, H);
        hexButton.setBounds (W - C_buttonWidth, 1, C_buttonWidth - 1, H - 2);
    }
    else
    {
        label.setBounds (0, 0, W, H);
    }
}
