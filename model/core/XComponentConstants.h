#pragma once

#include <juce_core/juce_core.h>

/**
    Lookups over the class constants of the component model.

    The constants themselves are static members of their owner classes (XComponent,
    XSizableComponent, XNamedComponent, XComponentEditingAttributes, XConnectivityComponent,
    XExpandableComponent, XModuleConnectivityComponent, XIO, XLink, XDeviceIOCard): attribute
    tags, colour names, IO type names and the element tags of the points each kind of component
    accepts. Their texts are all defined in XComponentConstants.cpp, so the vocabulary of the
    files is in one place.

    What is here are the few operations over those tables that must not trust their index:
    an IO type read from a file can be anything.

    All constants are built before main runs and never change; any thread may read them.
*/
struct XComponentConstants
{
    /** Number of IO point types with a name and an element tag prefix (0 to 20). */
    static constexpr int C_numIOTypes = 21;

    /** Lengths of the accepted point tag tables of each kind of connectable component. */
    static constexpr int C_DSPAllowedIOCount = 9;
    static constexpr int C_CTLAllowedIOCount = 3;
    static constexpr int C_SystemAllowedIOCount = 11;
    static constexpr int C_DeviceAllowedIOCount = 11;

    /** The element tag prefix of each IO type's points ("LA", "LL", ..., "SUSB"); a point's
        element tag is this prefix followed by "_IN", "_OUT" or "_INOUT". */
    static const juce::String C_IOTypeTagPrefix[C_numIOTypes];

    /** Tag endings by point direction. */
    static const juce::String C_inputTagSuffix;
    static const juce::String C_outputTagSuffix;
    static const juce::String C_inOutTagSuffix;

    /** XIO::C_IOTypeName[ioType] for 0 to 20; an empty text for any other value (21 is what a
        point read without "PT" carries). */
    static const juce::String& XgetIOTypeName (int ioType) noexcept;

    /** The label a point gets when its card names none: the type name, a blank and the
        1-based number ("Audio 3"). Shared texts for the usual numbers, since every device
        rebuilds its points with them on each load. Any thread. */
    static juce::String XgetDefaultPointLabel (int ioType, int pointIndex);

    /** The element tag prefix of an IO type; empty outside 0 to 20. */
    static const juce::String& XgetIOTypeTagPrefix (int ioType) noexcept;

    /** Where a child element with this tag goes when a connectable component loads. */
    enum class PointSide
    {
        none,       ///< not a point of this kind of component
        input,      ///< an input or in-out point (both live in the input list)
        output      ///< an output point
    };

    /** Matches a child element's tag against one kind's three tables: for each index in turn
        the input entry, then the in-out entry, then the output entry; the first exact match
        wins. Empty entries never match. Null tables or a length below 1 match nothing. */
    static PointSide XclassifyPointTag (const juce::String& tag, const juce::String* inputTags,
                                        const juce::String* outputTags, const juce::String* inOutTags,
                                        int length);
};
