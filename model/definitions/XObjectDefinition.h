#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

/**
    The attributes of one element by name, the first of a repeated name counting, for loaders
    that try many possible names on one element (dimension and label names, value names, slot
    lists): one hash probe per name instead of a scan of the attribute list.
*/
class XAttributeIndex
{
public:
    explicit XAttributeIndex (const juce::XmlElement& element);

    /** The value of that attribute, or null when the element has none of that name. */
    const juce::String* Xfind (const juce::String& name) const;

    juce::String XgetText (const juce::String& name) const;
    int XgetInt (const juce::String& name, int fallback = 0) const;
    bool XgetFlag (const juce::String& name) const;

private:
    std::unordered_map<juce::String, juce::String> values;
};

/**
    The root of every definition: the catalogue entry of one object type. Its ID is the
    object-type ID of the objects made from it, so a component finds its definition under its
    own type.

    Definitions are created once when their library loads and are then only read; everything
    else keeps plain pointers to them. No lock: the catalogue is complete before any other
    thread reads it.

    Attributes are read leniently (see the Xread helpers): names match exactly, the first of
    repeated attributes counts, flags are true only for "TRUE", numbers read as far as their
    leading digits go and an absent attribute gives the field's default.

    @see XObjectDefinitionLibrary, XDefinitionLibraryManager
*/
class XObjectDefinition
{
public:
    XObjectDefinition() = default;
    virtual ~XObjectDefinition() = default;

    /** Reads the base attributes of a DEFINITION element ("ID", then "HIDDEN", "NAME", "DESC",
        "CAT1", "CAT2"). Answers the ID, 0 when the element is refused (null, or without an ID
        where zero IDs are not accepted); a refused element leaves every other field as it was. */
    virtual unsigned int XloadXML (juce::XmlElement* element);

    /** Appends "ID", "NAME", "DESC", "CAT1" and "CAT2" to a DEFINITION start tag that the caller
        has opened on the stream (texts escaped for XML). False at the first failed write. */
    virtual bool XupdateXML (juce::OutputStream* stream);

    /** Copies the identity, categories and flags of this level into another definition; nothing
        happens for a null target. Presentation fields are never copied. */
    virtual void XcloneObject (XObjectDefinition* target);

    /** Gives a definition that describes a user's Lua device driver its fixed categories. */
    virtual void XinitDefinitionForLuaDriver();

    /** Hook run before a Lua driver definition is written; nothing at this level. */
    virtual void XupdateDefinitionForLuaDriverSave() {}

    /** Whether the palette may offer this definition in the given region (0 = "All") for the
        build's brand name: not hidden, no "HIDDEN" category, "SUPER_USER" categories only in
        super-user mode, and (from the manufacturer level on, outside super-user mode) a region
        and brand list that admit them (XManufacturerDefinition::XisOfferedInRegionAndBrand,
        the brand contained in the list). Look-ups by ID or name ignore all of this.
        @see XManufacturerDefinition::XisOfferedInRegionAndBrand */
    bool XisOfferedByPalette (int region, const juce::String& brandName, bool superUser) const;

    /** The key under which libraries file this definition's name. */
    juce::int64 XgetNameKey() const noexcept    { return XgetNameKey (name); }

    /** The 64-bit key of a name: h = h * 101 + code point over the text, from 0 (so names
        match case-sensitively, and two names with equal keys count as the same name). */
    static juce::int64 XgetNameKey (const juce::String& text) noexcept   { return text.hashCode64(); }

    //==============================================================================
    unsigned int definitionID = 0;  ///< "ID"; the object-type ID of the objects it describes
    juce::String name;              ///< "NAME"
    juce::String description;       ///< "DESC"
    bool zeroIDAccepted = false;    ///< only parameter definitions accept ID 0
    bool hidden = false;            ///< "HIDDEN"
    juce::String category1;         ///< "CAT1"
    juce::String category2;         ///< "CAT2"

    //==============================================================================
    /** The first attribute of that exact name, or the empty text: definitions read leniently.
        These readers follow XAttributeReader, the rules every file of ours is read by. */
    static juce::String XreadText (const juce::XmlElement& element, const juce::String& attribute);

    /** The attribute read as a decimal integer (atoi rules), or fallback when it is absent. */
    static int XreadInt (const juce::XmlElement& element, const juce::String& attribute, int fallback = 0);

    /** An unsigned 32-bit ID: read like a C library long ("-1" and "4294967295" both give
        4294967295), keeping the low 32 bits, so every written ID reads back unchanged. 0 when
        absent or without digits. */
    static juce::uint32 XreadID (const juce::XmlElement& element, const juce::String& attribute);

    /** True only for the exact text "TRUE". */
    static bool XreadFlag (const juce::XmlElement& element, const juce::String& attribute);

    /** A 16-bit model ID written in hexadecimal: every hexadecimal digit counts in order, every
        other character is skipped, and of a longer number the last four digits remain
        ("0x2020", "2020" and "0X2020" are all 0x2020). 0 when absent. */
    static juce::uint16 XreadHex16 (const juce::XmlElement& element, const juce::String& attribute);

    /** Splits a list at every blank, tab, CR and LF: each separator ends an item, so separators
        that meet (or stand at either end) give empty items. An empty text gives no items. */
    static juce::StringArray XsplitList (const juce::String& text);

    /** The items of XsplitList read as decimal integers (an empty item reads 0). */
    static juce::Array<int> XreadIntList (const juce::XmlElement& element, const juce::String& attribute);

    /** The fixed categories and maker of user Lua driver definitions. */
    static const char* const C_luaDriverCategory1;      // "Custom Defined"
    static const char* const C_luaDriverCategory2;      // "Others"
    static const char* const C_luaDriverManufacturer;   // "User Defined"

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XObjectDefinition)
};

//==============================================================================
/** The maker and the editions and regions in which the palette offers a definition. */
class XManufacturerDefinition : public XObjectDefinition
{
public:
    /** The base attributes, then "MANUFACTURER", "OEM" and "REGION". */
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** The base attributes, then "MANUFACTURER", "OEM" and "REGION". */
    bool XupdateXML (juce::OutputStream* stream) override;

    /** The base copy, then the three texts of this level when the target is of this level. */
    void XcloneObject (XObjectDefinition* target) override;

    /** The base categories, then the maker "User Defined". */
    void XinitDefinitionForLuaDriver() override;

    /** How a brand list admits the build's brand. */
    enum class XBrandMatch
    {
        contained,  ///< the brand name is a substring of the list (an empty name, this build's, is in every list)
        equal       ///< the list is the brand name itself (the palette's single-category lists)
    };

    /** The region and brand part of the palette's rule, which super-user mode skips: a region
        other than 0 ("All") must be named in the regions text unless that is empty or "All"; the
        brand list must be empty, "OEM_ALL", or admit brandName as match says. Case-sensitive. */
    bool XisOfferedInRegionAndBrand (int region, const juce::String& brandName, XBrandMatch match) const;

    juce::String manufacturer;  ///< "MANUFACTURER", as displayed
    juce::String brands;        ///< "OEM": edition brand names; empty or "OEM_ALL" = every brand
    juce::String regions;       ///< "REGION": region names; empty or "All" = every region
};

//==============================================================================
/** How the palette shows a definition and drops it into an editor. These fields are read only;
    no writer or copy carries them. */
class XDragableDefinition : public XManufacturerDefinition
{
public:
    unsigned int XloadXML (juce::XmlElement* element) override;

    juce::String image;             ///< "IMAGE": palette image
    juce::String dragCursor;        ///< "DRAG_CUR"
    juce::String dragType;          ///< "DRAG_TYPE": where the editors accept a drop
    int displayOrder = 0;           ///< "DISPLAY_ORDER": palette sort key
    bool limitedToContainer = false;///< "LIMITED_OBJ"
    int totalLimit = 0;             ///< "TOTAL_LIMIT": instances allowed per container
};
