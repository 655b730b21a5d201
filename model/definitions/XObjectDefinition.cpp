#include "model/definitions/XObjectDefinition.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const char* const XObjectDefinition::C_luaDriverCategory1 = "Custom Defined";
const char* const XObjectDefinition::C_luaDriverCategory2 = "Others";
const char* const XObjectDefinition::C_luaDriverManufacturer = "User Defined";

namespace
{
    bool xwriteEscaped (juce::OutputStream* stream, const char* attribute, const juce::String& value)
    {
        return XXMLUtility::XwriteAttribute (stream, attribute, XXMLUtility::XconvertTextForXML (value));
    }

    bool xisHexDigit (juce::juce_wchar c) noexcept
    {
        return juce::CharacterFunctions::getHexDigitValue (c) >= 0;
    }
}

//==============================================================================
XAttributeIndex::XAttributeIndex (const juce::XmlElement& element)
{
    const auto count = element.getNumAttributes();
    values.reserve ((size_t) count);

    for (int i = 0; i < count; ++i)
        values.emplace (element.getAttributeName (i), element.getAttributeValue (i));   // keeps the first
}

const juce::String* XAttributeIndex::Xfind (const juce::String& name) const
{
    const auto found = values.find (name);
    return found != values.end() ? &found->second : nullptr;
}

juce::String XAttributeIndex::XgetText (const juce::String& name) const
{
    const auto* value = Xfind (name);
    return value != nullptr ? *value : juce::String();
}

int XAttributeIndex::XgetInt (const juce::String& name, int fallback) const
{
    const auto* value = Xfind (name);
    return value != nullptr ? XUtility::XparseInt (*value) : fallback;
}

bool XAttributeIndex::XgetFlag (const juce::String& name) const
{
    const auto* value = Xfind (name);
    return value != nullptr && *value == "TRUE";
}

//==============================================================================
juce::String XObjectDefinition::XreadText (const juce::XmlElement& element, const juce::String& attribute)
{
    return XAttributeReader::XreadText (element, attribute);
}

int XObjectDefinition::XreadInt (const juce::XmlElement& element, const juce::String& attribute, int fallback)
{
    return XAttributeReader::XreadInt (element, attribute, fallback);
}

juce::uint32 XObjectDefinition::XreadID (const juce::XmlElement& element, const juce::String& attribute)
{
    auto text = element.getStringAttribute (attribute).getCharPointer();

    while (text.isWhitespace())
        ++text;

    bool negative = false;

    if (*text == '+' || *text == '-')
        negative = (text.getAndAdvance() == '-');

    // Saturate far above the 32-bit range (as a 64-bit long does), then keep the low 32 bits.
    juce::uint64 value = 0;

    for (; text.isDigit(); ++text)
        value = juce::jmin ((juce::uint64) 1 << 62, value * 10 + (juce::uint64) (*text - '0'));

    return (juce::uint32) (negative ? (juce::uint64) 0 - value : value);
}

bool XObjectDefinition::XreadFlag (const juce::XmlElement& element, const juce::String& attribute)
{
    return XAttributeReader::XreadFlag (element, attribute);
}

juce::uint16 XObjectDefinition::XreadHex16 (const juce::XmlElement& element, const juce::String& attribute)
{
    juce::uint32 value = 0;

    for (auto c : element.getStringAttribute (attribute))
        if (xisHexDigit (c))
            value = ((value << 4) | (juce::uint32) juce::CharacterFunctions::getHexDigitValue (c)) & 0xffffu;

    return (juce::uint16) value;
}

juce::StringArray XObjectDefinition::XsplitList (const juce::String& text)
{
    juce::StringArray items;

    if (text.isNotEmpty())
        items.addTokens (text, " \t\r\n", {});

    return items;
}

juce::Array<int> XObjectDefinition::XreadIntList (const juce::XmlElement& element, const juce::String& attribute)
{
    juce::Array<int> values;

    for (auto& item : XsplitList (XreadText (element, attribute)))
        values.add (XUtility::XparseInt (item));

    return values;
}

//==============================================================================
unsigned int XObjectDefinition::XloadXML (juce::XmlElement* element)
{
    if (element == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XObjectDeifnition->XloadXML: XML element is null. Definition Skipped!");
        return 0;
    }

    definitionID = XreadID (*element, "ID");

    if (definitionID == 0 && ! zeroIDAccepted)
    {
        XLogger::Xlog (XLogLevelError, "XObjectDeifnition->XloadXML: Cannot find definition ID. Definition Skipped!");
        return 0;
    }

    hidden = XreadFlag (*element, "HIDDEN");
    name = XreadText (*element, "NAME");
    description = XreadText (*element, "DESC");
    category1 = XreadText (*element, "CAT1");
    category2 = XreadText (*element, "CAT2");
    return definitionID;
}

bool XObjectDefinition::XupdateXML (juce::OutputStream* stream)
{
    return XXMLUtility::XwriteAttribute (stream, "ID", juce::String (definitionID))
        && xwriteEscaped (stream, "NAME", name)
        && xwriteEscaped (stream, "DESC", description)
        && xwriteEscaped (stream, "CAT1", category1)
        && xwriteEscaped (stream, "CAT2", category2);
}

void XObjectDefinition::XcloneObject (XObjectDefinition* target)
{
    if (target == nullptr || target == this)
        return;

    target->definitionID = definitionID;
    target->name = name;
    target->description = description;
    target->zeroIDAccepted = zeroIDAccepted;
    target->hidden = hidden;
    target->category1 = category1;
    target->category2 = category2;
}

void XObjectDefinition::XinitDefinitionForLuaDriver()
{
    category1 = C_luaDriverCategory1;
    category2 = C_luaDriverCategory2;
    hidden = false;
}

bool XObjectDefinition::XisOfferedByPalette (int region, const juce::String& brandName, bool superUser) const
{
    if (hidden || category1 == "HIDDEN" || category2 == "HIDDEN")
        return false;

    if (! superUser && (category1 == "SUPER_USER" || category2 == "SUPER_USER"))
        return false;

    auto* maker = dynamic_cast<const XManufacturerDefinition*> (this);

    return maker == nullptr || superUser
        || maker->XisOfferedInRegionAndBrand (region, brandName, XManufacturerDefinition::XBrandMatch::contained);
}

//==============================================================================
bool XManufacturerDefinition::XisOfferedInRegionAndBrand (int region, const juce::String& brandName, XBrandMatch match) const
{
    if (region != 0 && juce::isPositiveAndBelow (region, XSystemSetting::C_numRegions)
        && regions.isNotEmpty() && regions != "All" && ! regions.contains (XSystemSetting::C_regionName[region]))
        return false;

    if (brands.isEmpty() || brands == "OEM_ALL")
        return true;

    // A list "contains" the empty text: a build without a brand name sees every definition.
    return match == XBrandMatch::contained ? brands.contains (brandName) : brands == brandName;
}

unsigned int XManufacturerDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XObjectDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    manufacturer = XreadText (*element, "MANUFACTURER");
    brands = XreadText (*element, "OEM");
    regions = XreadText (*element, "REGION");
    return id;
}

bool XManufacturerDefinition::XupdateXML (juce::OutputStream* stream)
{
    return XObjectDefinition::XupdateXML (stream)
        && xwriteEscaped (stream, "MANUFACTURER", manufacturer)
        && xwriteEscaped (stream, "OEM", brands)
        && xwriteEscaped (stream, "REGION", regions);
}

void XManufacturerDefinition::XcloneObject (XObjectDefinition* target)
{
    XObjectDefinition::XcloneObject (target);

    if (auto* maker = dynamic_cast<XManufacturerDefinition*> (target); maker != nullptr && maker != this)
    {
        maker->manufacturer = manufacturer;
        maker->brands = brands;
        maker->regions = regions;
    }
}

void XManufacturerDefinition::XinitDefinitionForLuaDriver()
{
    XObjectDefinition::XinitDefinitionForLuaDriver();
    manufacturer = C_luaDriverManufacturer;
}

//==============================================================================
unsigned int XDragableDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XManufacturerDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    image = XreadText (*element, "IMAGE");
    dragCursor = XreadText (*element, "DRAG_CUR");
    dragType = XreadText (*element, "DRAG_TYPE");
    displayOrder = XreadInt (*element, "DISPLAY_ORDER");
    limitedToContainer = XreadFlag (*element, "LIMITED_OBJ");
    totalLimit = XreadInt (*element, "TOTAL_LIMIT");
    return id;
}
