#pragma once

#include <juce_core/juce_core.h>

/**
    Reads the XML files that come from outside the program (settings, projects, the user's
    protocol file, the official Lua driver list, the cached Lua driver files) as untrusted input: the size is
    bounded before anything is read, the text is parsed from memory (so nothing in it can make
    the parser open other files), and a document that declares entities is refused, since
    expanding nested entities can take unbounded memory. None of these files needs a DTD.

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
        tooLarge,         ///< above C_maxFileSize
        unreadable,       ///< could not be read
        declaresEntities, ///< holds an entity declaration
        notXML            ///< does not parse; the parser's text is in the error
    };

    /** Largest file read: far above any real protocol or driver file. */
    static constexpr juce::int64 C_maxFileSize = 32 * 1024 * 1024;

    /** The document element of the file, or null with the problem and (for notXML) the
        parser's error text. Files above maxSize are refused unread. */
    static std::unique_ptr<juce::XmlElement> XparseFile (const juce::File& file, Problem& problem, juce::String& parserError,
                                                         juce::int64 maxSize = C_maxFileSize);

    /** The XML_TYPE of a parsed document's header: its root must be "QUELTA" and the header the
        first "QUELTA_HEADER" child (names ignoring case), else 0. With checkApplication a header
        written by another console application gives 99. luaVersion, when given, receives
        "XML_LUA_VERSION" (empty without a header). */
    static int XgetHeaderType (const juce::XmlElement& root, juce::String* luaVersion = nullptr, bool checkApplication = true);

    /** A short English description of a problem, for log lines and warnings. */
    static juce::String XdescribeProblem (Problem problem, const juce::String& parserError);


private:
    XUserDefinitionFile() = delete;
};
