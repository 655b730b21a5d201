#pragma once

#include <juce_core/juce_core.h>

/**
    Reads the XML files that come from outside the program (settings, projects, the device
    list, the system device file, the user's protocol file, the official Lua driver list, the
    cached Lua driver files) as untrusted input.

    What a hostile file cannot do here:
    - make us read it whole when it is huge: the size is bounded before anything is read;
    - make the parser open other files or expand entities: the text is parsed from memory by
      expat with no external entities, and a document that declares entities is refused;
    - overflow the stack: expat keeps its own element stack and the tree is built without
      recursion; a document nested deeper than C_maxDepth is refused before anything deeper
      is built, so every recursive walk of the tree afterwards (ours and juce::XmlElement's
      own destructor) stays shallow;
    - exhaust memory or time through counts: elements, attributes per element and distinct
      names are bounded;
    - stall the parser: expat reads processing instructions, comments and CDATA in one pass.

    The files our own writers and our users produced before are read as juce::XmlDocument read
    them: attribute values keep their line breaks and tabs, a bare "&" or a "<" inside an
    attribute value is taken as written, a character XML cannot hold becomes U+FFFD, the
    encoding named in the declaration is ignored (the text is UTF-8, or UTF-16 with a byte
    order mark), and whatever follows the document element is ignored.

    Stateless; any thread may call it.
*/
class XUserDefinitionFile
{
public:
    /** Why a file gave no document. */
    enum class Problem
    {
        none,
        missing,          ///< no file of that name, or a folder
        tooLarge,         ///< above the size limit
        unreadable,       ///< could not be read
        declaresEntities, ///< holds an entity declaration
        tooDeep,          ///< elements nested deeper than C_maxDepth
        tooComplex,       ///< more elements, attributes or names than the limits allow
        notXML            ///< does not parse; the parser's text is in the error
    };

    /** Largest file read: far above any real protocol or driver file. */
    static constexpr juce::int64 C_maxFileSize = 32 * 1024 * 1024;

    /** Deepest nesting accepted; our deepest files (projects) stay below 20 levels. */
    static constexpr int C_maxDepth = 256;

    /** Most elements and text pieces in one document; a project at the largest size a device
        keeps as a backup holds well under a million. */
    static constexpr int C_maxNodes = 2000000;

    /** Most attributes of one element; our widest (a device identity with its 200 preset
        hashes) has about 240. */
    static constexpr int C_maxAttributesPerElement = 512;

    /** Most distinct element and attribute names in one document; every name is interned for
        the life of the program, so a file must not be able to add names without bound. */
    static constexpr int C_maxDistinctNames = 10000;

    /** How much of a file the header reader looks at: the header follows the root tag. */
    static constexpr int C_maxHeaderBytes = 1024 * 1024;

    /** The document element of the file, or null with the problem and (for notXML, tooDeep and
        tooComplex) a text that says where. Files above maxSize are refused unread. */
    static std::unique_ptr<juce::XmlElement> XparseFile (const juce::File& file, Problem& problem, juce::String& parserError,
                                                         juce::int64 maxSize = C_maxFileSize);

    /** The same for a document held in memory (UTF-8, or UTF-16 with a byte order mark). */
    static std::unique_ptr<juce::XmlElement> XparseData (const void* data, size_t size, Problem& problem, juce::String& parserError);

    /** The same for a text. */
    static std::unique_ptr<juce::XmlElement> XparseText (const juce::String& text, Problem& problem, juce::String& parserError);

    /** Reads no more of the file than its header needs: the document element with only its first
        "QUELTA_HEADER" child (names ignoring case), or null when the root is not "QUELTA", the
        header is not complete within the first C_maxHeaderBytes, or the text is not XML. */
    static std::unique_ptr<juce::XmlElement> XparseFileHeader (const juce::File& file, Problem& problem, juce::String& parserError);

    /** The same for a document held in memory. */
    static std::unique_ptr<juce::XmlElement> XparseDataHeader (const void* data, size_t size, Problem& problem, juce::String& parserError);

    /** The XML_TYPE of a parsed document's header: its root must be "QUELTA" and the header the
        first "QUELTA_HEADER" child (names ignoring case), else 0. With checkApplication a header
        written by another console application gives 99. luaVersion, when given, receives
        "XML_LUA_VERSION" (empty without a header). */
    static int XgetHeaderType (const juce::XmlElement& root, juce::String* luaVersion = nullptr, bool checkApplication = true);

    /** A short English description of a problem, for log lines and warnings. */
    static juce::String XdescribeProblem (Problem problem, const juce::String& parserError);

private:
    XUserDefinitionFile() = delete;

    static std::unique_ptr<juce::XmlElement> xparse (const void* data, size_t size, bool headerOnly,
                                                     Problem& problem, juce::String& parserError);
};
