#include "foundation/widgets/property/XColorComboBox.h"

#include "foundation/XUtility.h"
#include "foundation/widgets/property/XColourThumb.h"

juce::StringArray XColorComboBox::C_colourString;
juce::Array<int> XColorComboBox::C_colourID;
bool XColorComboBox::C_initialized = false;

juce::Colour XColorComboBox::XgetColourOfName (const juce::String& name)
{
    return juce::Colours::findColourForName (name, juce::Colours::black);
}

XColorComboBox::XColorComboBox()
{
    if (! C_initialized)
    {
        for (int i = 0; i < XUtility::C_numColours; ++i)
        {
            C_colourString.add (XUtility::C_colourNameString[(size_t) i]);
            C_colourID.add (XUtility::C_colourID[(size_t) i]);
        }

        C_initialized = true;
    }

    optionTexts = C_colourString;
    optionIDs = C_colourID;

    auto* menu = comboBox.getRootMenu();
    menu->addItem (C_placeholderID, C_mixedText);

    for (int i = 0; i < optionTexts.size(); ++i)
    {
        juce::PopupMenu::Item item (optionTexts[i]);
        item.itemID = optionIDs[i];
        item.image = std::make_unique<XColourThumb> (XgetColourOfName (optionTexts[i]));
        menu->addItem (std::move (item));
    }

    comboBox.setSelectedId (0, juce::sendNotificationAsync);
    comboBox.setItemEnabled (C_placeholderID, false);
    lastItemIndex = 0;
}

XColorComboBox::~XColorComboBox() = default;

void XColorComboBox::XsetValue (const juce::String& name)
{
    if (XisMixed())
    {
        XsetMultipleDataValue();
        return;
    }

    if (name == committedText && lastItemIndex != 0)
        return;

    committedText = name;

    if (const auto position = optionTexts.indexOf (name, true); position >= 0)
        xselectItemIndex (position + 1);
}

void XColorComboBox::xacceptInput (juce::ComboBox&)
{
    xacceptOptionText (committedText);
}
