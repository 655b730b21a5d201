#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"
#include "foundation/XVersion.h"

#include <expat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
    //==========================================================================================
    // Tolerance: the files written before were read by juce::XmlDocument, which accepts more
    // than XML does. This pass rewrites, in one sweep, what that reader accepted and expat does
    // not, and leaves well-formed XML as it is (but for line breaks and tabs inside attribute
    // values, which XML would turn into blanks and which our writers never escaped).

    constexpr const char* C_replacementCharacter = "\xEF\xBF\xBD";

    bool xisXmlCharacter (juce::uint32 c) noexcept
    {
        return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF)
            || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    }

    /** Length of the well-formed UTF-8 sequence at p holding a character XML allows, else 0. */
    size_t xvalidSequenceLength (const unsigned char* p, const unsigned char* end) noexcept
    {
        const auto first = p[0];

        if (first < 0x80)
            return xisXmlCharacter (first) ? 1 : 0;

        size_t length;
        juce::uint32 c;

        if ((first & 0xE0) == 0xC0)      { length = 2; c = first & 0x1F; }
        else if ((first & 0xF0) == 0xE0) { length = 3; c = first & 0x0F; }
        else if ((first & 0xF8) == 0xF0) { length = 4; c = first & 0x07; }
        else                             return 0;

        if ((size_t) (end - p) < length)
            return 0;

        for (size_t i = 1; i < length; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                return 0;

            c = (c << 6) | (p[i] & 0x3F);
        }

        static constexpr juce::uint32 C_smallestOfLength[] = { 0, 0, 0x80, 0x800, 0x10000 };

        if (c < C_smallestOfLength[length] || ! xisXmlCharacter (c))
            return 0;

        return length;
    }

    class XToleranceRewriter
    {
    public:
        XToleranceRewriter (const unsigned char* data, size_t size) : p (data), end (data + size)
        {
            out.reserve (size + size / 64 + 16);
        }

        std::string run()
        {
            while (p < end)
            {
                switch (state)
                {
                    case State::text:           xtext(); break;
                    case State::startTag:       xstartTag(); break;
                    case State::attributeValue: xattributeValue(); break;
                    case State::endTag:         xcopyUntil (">", State::text); break;
                    case State::comment:        xcopyUntil ("-->", State::text); break;
                    case State::cdata:          xcopyUntil ("]]>", State::text); break;
                    case State::instruction:    xcopyUntil ("?>", State::text); break;
                    case State::doctype:        xdoctype(); break;
                }
            }

            return std::move (out);
        }

    private:
        enum class State { text, startTag, attributeValue, endTag, comment, cdata, instruction, doctype };

        bool xstartsWith (const char* prefix) const noexcept
        {
            const auto length = strlen (prefix);
            return (size_t) (end - p) >= length && memcmp (p, prefix, length) == 0;
        }

        void xcopyCharacter()
        {
            if (*p >= 0x20 && *p < 0x80)
            {
                out += (char) *p++;
                return;
            }

            if (const auto length = xvalidSequenceLength (p, end))
            {
                out.append (reinterpret_cast<const char*> (p), length);
                p += length;
                return;
            }

            out += C_replacementCharacter;
            ++p;
        }

        static bool xmatchesIgnoringCase (const unsigned char* text, const char* lowerCase, size_t length) noexcept
        {
            for (size_t i = 0; i < length; ++i)
                if ((text[i] >= 'A' && text[i] <= 'Z' ? text[i] + ('a' - 'A') : text[i]) != (unsigned char) lowerCase[i])
                    return false;

            return true;
        }

        /** At an "&": copies a reference XML knows, else writes the ampersand escaped. */
        void xreference()
        {
            static const char* const C_names[] = { "amp;", "lt;", "gt;", "quot;", "apos;" };

            for (auto* name : C_names)
            {
                const auto length = strlen (name);

                if ((size_t) (end - p) > length && xmatchesIgnoringCase (p + 1, name, length))
                {
                    out += '&';
                    out += name;
                    p += 1 + length;
                    return;
                }
            }

            if (end - p > 2 && p[1] == '#')
            {
                const bool hex = p[2] == 'x' || p[2] == 'X';
                auto* q = p + (hex ? 3 : 2);
                juce::uint64 value = 0;
                int digits = 0;

                for (; q < end && digits <= 8; ++q, ++digits)
                {
                    const int digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) *q)
                                          : (*q >= '0' && *q <= '9' ? *q - '0' : -1);

                    if (digit < 0)
                        break;

                    value = value * (hex ? 16u : 10u) + (juce::uint64) digit;
                }

                if (q < end && *q == ';' && digits > 0 && digits <= 8)
                {
                    if (xisXmlCharacter ((juce::uint32) value))
                        out.append (reinterpret_cast<const char*> (p), (size_t) (q + 1 - p));
                    else
                        out += "&#xFFFD;";

                    p = q + 1;
                    return;
                }
            }

            out += "&amp;";
            ++p;
        }

        /** Copies the run of plain printable ASCII from p on that holds none of the stop
            characters, in one append: most of a file is such runs. */
        template <typename IsStop>
        void xcopyPlainRun (IsStop&& isStop)
        {
            auto* q = p;

            while (q < end && *q >= 0x20 && *q < 0x80 && ! isStop (*q))
                ++q;

            out.append (reinterpret_cast<const char*> (p), (size_t) (q - p));
            p = q;
        }

        void xtext()
        {
            if (*p >= 0x20 && *p < 0x80 && *p != '<' && *p != '&')
                return xcopyPlainRun ([] (unsigned char c) { return c == '<' || c == '&'; });

            if (*p == '&')
                return xreference();

            if (*p != '<')
                return xcopyCharacter();

            if (xstartsWith ("<!--"))           { out += "<!--"; p += 4; state = State::comment; }
            else if (xstartsWith ("<![CDATA[")) { out += "<![CDATA["; p += 9; state = State::cdata; }
            else if (xstartsWith ("<?"))        { out += "<?"; p += 2; state = State::instruction; }
            else if (xstartsWith ("<!"))        { out += "<!"; p += 2; state = State::doctype; bracketDepth = 0; quote = 0; }
            else if (xstartsWith ("</"))        { out += "</"; p += 2; state = State::endTag; }
            else                                { out += '<'; ++p; state = State::startTag; tagNameRead = false; xforgetAttributeNames(); }
        }

        /** False when the tag already has an attribute of that name. A few attributes are
            compared one by one; a tag with many gets a hash set, so no tag costs more than
            linear time. */
        bool xrememberAttributeName (std::string_view name)
        {
            constexpr size_t C_linearLimit = 32;

            if (attributeNames.size() < C_linearLimit)
            {
                if (std::find (attributeNames.begin(), attributeNames.end(), name) != attributeNames.end())
                    return false;

                attributeNames.push_back (name);

                if (attributeNames.size() == C_linearLimit)
                    manyAttributeNames.insert (attributeNames.begin(), attributeNames.end());

                return true;
            }

            return manyAttributeNames.insert (name).second;
        }

        void xforgetAttributeNames()
        {
            if (attributeNames.size() >= 32)
                manyAttributeNames.clear();

            attributeNames.clear();
        }

        static bool xendsName (unsigned char c) noexcept
        {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '=' || c == '>' || c == '/'
                || c == '"' || c == '\'' || c == '<';
        }

        /** In a start tag: the tag name, then attributes. A repeated attribute is left out, so
            the first one counts, as it did for juce::XmlDocument. */
        void xstartTag()
        {
            const auto c = *p;

            if (c == '"' || c == '\'')
            {
                quote = c;
                state = State::attributeValue;

                if (droppingAttribute)
                    ++p;
                else
                    xcopyCharacter();

                return;
            }

            if (c == '>')
            {
                state = State::text;
                tagNameRead = false;
                droppingAttribute = false;
                xforgetAttributeNames();
                xcopyCharacter();
                return;
            }

            if (xendsName (c))
            {
                if (droppingAttribute && c != '/')
                    ++p;
                else
                    xcopyCharacter();

                return;
            }

            auto* q = p;

            while (q < end && ! xendsName (*q))
                ++q;

            if (! tagNameRead)
            {
                tagNameRead = true;
            }
            else
            {
                droppingAttribute = ! xrememberAttributeName (std::string_view (reinterpret_cast<const char*> (p), (size_t) (q - p)));

                if (droppingAttribute)
                {
                    p = q;
                    return;
                }
            }

            while (p < q)
                xcopyCharacter();
        }

        void xattributeValue()
        {
            if (droppingAttribute && *p != quote)
            {
                ++p;
                return;
            }

            const auto stop = [this] (unsigned char c) { return c == quote || c == '<' || c == '&'; };

            if (*p >= 0x20 && *p < 0x80 && ! stop (*p))
                return xcopyPlainRun (stop);

            switch (*p)
            {
                case '&':  xreference(); return;
                case '<':  out += "&lt;"; ++p; return;
                case '\t': out += "&#9;"; ++p; return;
                case '\n': out += "&#10;"; ++p; return;
                case '\r': out += "&#13;"; ++p; return;
                default:   break;
            }

            if (*p == quote)
                state = State::startTag;

            if (droppingAttribute)
            {
                if (*p == quote)
                    droppingAttribute = false;

                ++p;
                return;
            }

            xcopyCharacter();
        }

        void xcopyUntil (const char* terminator, State next)
        {
            if (xstartsWith (terminator))
            {
                out += terminator;
                p += strlen (terminator);
                state = next;
                return;
            }

            xcopyCharacter();
        }

        void xdoctype()
        {
            const auto c = *p;

            if (quote != 0)
                quote = (c == quote) ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '[')
                ++bracketDepth;
            else if (c == ']' && bracketDepth > 0)
                --bracketDepth;
            else if (c == '>' && bracketDepth == 0)
                state = State::text;

            xcopyCharacter();
        }

        const unsigned char* p;
        const unsigned char* const end;
        std::string out;
        State state = State::text;
        unsigned char quote = 0;
        int bracketDepth = 0;
        bool tagNameRead = false, droppingAttribute = false;
        std::vector<std::string_view> attributeNames;
        std::unordered_set<std::string_view> manyAttributeNames;
    };

    //==========================================================================================
    /** Builds the juce::XmlElement tree from expat's events, without recursion. Children are
        collected per open element and linked in when it closes, so no append walks a list. */
    class XTreeBuilder
    {
    public:
        /** With watchAttributeWhitespace, the raw text of every start tag is checked for a
            line break or tab inside an attribute value, which expat would turn into a blank:
            the parse then stops and asks for the tolerant rewrite (XneedsRewrite). */
        XTreeBuilder (bool onlyHeader, bool watchAttributeWhitespace)
            : headerOnly (onlyHeader), watchWhitespace (watchAttributeWhitespace)
        {
            // The encoding named here overrides the declaration: the text is UTF-8 by now.
            parser = XML_ParserCreate ("UTF-8");

            if (parser == nullptr)
                return;

            XML_SetUserData (parser, this);
            XML_SetElementHandler (parser, xstartElement, xendElement);
            XML_SetCharacterDataHandler (parser, xcharacters);
            XML_SetCdataSectionHandler (parser, xstartCdata, xendCdata);
            XML_SetEntityDeclHandler (parser, xentityDeclaration);
            XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
        }

        ~XTreeBuilder()
        {
            if (parser != nullptr)
                XML_ParserFree (parser);

            for (auto& open : stack)
            {
                delete open.element;

                for (auto* child : open.children)
                    delete child;
            }
        }

        bool XneedsRewrite() const noexcept { return rewriteNeeded; }

        std::unique_ptr<juce::XmlElement> parse (std::string_view text, bool isComplete,
                                                 XUserDefinitionFile::Problem& problemOut, juce::String& errorOut)
        {
            if (parser == nullptr)
            {
                problemOut = XUserDefinitionFile::Problem::unreadable;
                errorOut = "no memory for the parser";
                return nullptr;
            }

            input = text.data();

            // Fed in slices: expat copies what it is given into a buffer of its own before it
            // parses it, so a slice is all of the text it holds at once (a header read stops
            // within the first one), and its buffer stays small and warm.
            constexpr size_t C_slice = 64 * 1024;
            size_t offset = 0;
            XML_Status status = XML_STATUS_OK;

            do
            {
                const auto length = std::min (C_slice, text.size() - offset);
                const bool last = isComplete && offset + length == text.size();
                status = XML_Parse (parser, text.data() + offset, (int) length, last ? XML_TRUE : XML_FALSE);
                offset += length;
            }
            while (status == XML_STATUS_OK && offset < text.size());

            // A stop of our own (the document element or the header is complete) is no error.
            const bool stoppedByUs = status == XML_STATUS_ERROR && XML_GetErrorCode (parser) == XML_ERROR_ABORTED;

            if (rewriteNeeded)
            {
                problemOut = XUserDefinitionFile::Problem::notXML;
                errorOut = "needs the tolerant rewrite";
                return nullptr;
            }

            if (problem == XUserDefinitionFile::Problem::none && status == XML_STATUS_ERROR && ! stoppedByUs)
            {
                problem = XUserDefinitionFile::Problem::notXML;
                error = xposition() + juce::String (XML_ErrorString (XML_GetErrorCode (parser)));
            }

            if (problem == XUserDefinitionFile::Problem::none && root == nullptr)
            {
                problem = XUserDefinitionFile::Problem::notXML;
                error = headerOnly ? "no complete header" : "no document element";
            }

            problemOut = problem;
            errorOut = error;

            if (problem != XUserDefinitionFile::Problem::none)
                return nullptr;

            return std::move (root);
        }

    private:
        struct XOpenElement
        {
            juce::XmlElement* element;          // owned until linked into its parent
            std::vector<juce::XmlElement*> children; // owned until linked
        };

        static XTreeBuilder& xget (void* userData) { return *static_cast<XTreeBuilder*> (userData); }

        juce::String xposition() const
        {
            return "line " + juce::String ((juce::int64) XML_GetCurrentLineNumber (parser)) + ": ";
        }

        void xrefuse (XUserDefinitionFile::Problem why, const juce::String& text)
        {
            if (problem == XUserDefinitionFile::Problem::none)
            {
                problem = why;
                error = xposition() + text;
            }

            XML_StopParser (parser, XML_FALSE);
        }

        /** Names are interned once per document: each costs a look-up in the global pool. */
        const juce::Identifier* xname (const char* text)
        {
            const auto found = names.find (std::string_view (text));

            if (found != names.end())
                return &found->second;

            if ((int) names.size() >= XUserDefinitionFile::C_maxDistinctNames)
            {
                xrefuse (XUserDefinitionFile::Problem::tooComplex,
                         "more than " + juce::String (XUserDefinitionFile::C_maxDistinctNames) + " distinct names");
                return nullptr;
            }

            // The key views the pooled text of the identifier itself, which lives as long as it.
            const juce::Identifier identifier { juce::String (juce::CharPointer_UTF8 (text)) };
            const std::string_view key (identifier.getCharPointer().getAddress(), strlen (identifier.getCharPointer().getAddress()));
            return &names.emplace (key, identifier).first->second;
        }

        bool xcount()
        {
            if (++nodes <= XUserDefinitionFile::C_maxNodes)
                return true;

            xrefuse (XUserDefinitionFile::Problem::tooComplex,
                     "more than " + juce::String (XUserDefinitionFile::C_maxNodes) + " elements");
            return false;
        }

        /** Whether the element at this depth (1 = root) is kept; the header reader keeps only the
            root and its first header element. */
        bool xkeeps (int elementDepth, const char* tag) const
        {
            if (! headerOnly || elementDepth == 1)
                return true;

            if (elementDepth == 2)
                return ! headerSeen && juce::String (juce::CharPointer_UTF8 (tag)).equalsIgnoreCase ("QUELTA_HEADER");

            return insideHeader;
        }

        void xflushText()
        {
            if (pendingText.empty())
                return;

            // Text of white space alone (the line breaks between elements) is dropped, as
            // juce::XmlDocument drops it; CDATA is kept whatever it holds.
            const bool keep = pendingIsCdata
                           || ! std::all_of (pendingText.begin(), pendingText.end(),
                                             [] (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });

            if (keep && ! stack.empty() && stack.back().element != nullptr && xcount())
                stack.back().children.push_back (juce::XmlElement::createTextElement (
                    juce::String::fromUTF8 (pendingText.data(), (int) pendingText.size())));

            pendingText.clear();
        }

        static void XMLCALL xstartElement (void* userData, const XML_Char* tag, const XML_Char** attributes)
        {
            auto& b = xget (userData);

            if (b.problem != XUserDefinitionFile::Problem::none)
                return;

            b.xflushText();

            if (b.watchWhitespace && b.xhasWhitespaceInAttributeValue())
            {
                b.rewriteNeeded = true;
                XML_StopParser (b.parser, XML_FALSE);
                return;
            }

            ++b.depth;

            if (b.depth > XUserDefinitionFile::C_maxDepth)
                return b.xrefuse (XUserDefinitionFile::Problem::tooDeep,
                                  "elements nested deeper than " + juce::String (XUserDefinitionFile::C_maxDepth) + " levels");

            if (b.headerOnly && b.depth == 1 && ! juce::String (juce::CharPointer_UTF8 (tag)).equalsIgnoreCase ("QUELTA"))
                return b.xrefuse (XUserDefinitionFile::Problem::notXML, "no QUELTA root");

            const bool keep = (b.stack.empty() || b.stack.back().element != nullptr) && b.xkeeps (b.depth, tag);

            if (b.headerOnly && b.depth == 2 && keep)
                b.headerSeen = b.insideHeader = true;

            if (! keep)
            {
                b.stack.push_back ({ nullptr, {} });
                return;
            }

            if (! b.xcount())
                return;

            const auto* tagName = b.xname (tag);

            if (tagName == nullptr)
                return;

            auto element = std::make_unique<juce::XmlElement> (*tagName);
            int count = 0;

            for (auto** a = attributes; a[0] != nullptr; a += 2)
            {
                if (++count > XUserDefinitionFile::C_maxAttributesPerElement)
                    return b.xrefuse (XUserDefinitionFile::Problem::tooComplex,
                                      "more than " + juce::String (XUserDefinitionFile::C_maxAttributesPerElement)
                                          + " attributes in one element");

                const auto* name = b.xname (a[0]);

                if (name == nullptr)
                    return;

                element->setAttribute (*name, juce::String (juce::CharPointer_UTF8 (a[1])));
            }

            b.stack.push_back ({ element.release(), {} });
        }

        static void XMLCALL xendElement (void* userData, const XML_Char*)
        {
            auto& b = xget (userData);

            if (b.problem != XUserDefinitionFile::Problem::none || b.stack.empty())
                return;

            b.xflushText();
            auto open = std::move (b.stack.back());
            b.stack.pop_back();
            --b.depth;

            if (open.element == nullptr)
                return;

            // Prepending in reverse keeps document order at constant cost per child.
            for (auto i = open.children.rbegin(); i != open.children.rend(); ++i)
                open.element->prependChildElement (*i);

            if (! b.stack.empty())
            {
                b.stack.back().children.push_back (open.element);

                if (b.headerOnly && b.depth == 1)
                {
                    // The header is complete: the rest of the file is not needed.
                    b.insideHeader = false;
                    b.xfinishHeader();
                }

                return;
            }

            // Whatever follows the document element is ignored, as juce::XmlDocument did.
            b.root.reset (open.element);
            XML_StopParser (b.parser, XML_FALSE);
        }

        /** Whether the raw start tag being reported holds a tab or line break inside quotes. */
        bool xhasWhitespaceInAttributeValue() const
        {
            const auto index = XML_GetCurrentByteIndex (parser);
            const auto count = XML_GetCurrentByteCount (parser);

            if (index < 0 || count <= 0)
                return false;

            const char* tag = input + index;
            const char* const tagEnd = tag + count;

            if (std::find_if (tag, tagEnd, [] (char c) { return c == '\t' || c == '\n' || c == '\r'; }) == tagEnd)
                return false;

            char quote = 0;

            for (; tag < tagEnd; ++tag)
            {
                if (quote != 0)
                {
                    if (*tag == quote)
                        quote = 0;
                    else if (*tag == '\t' || *tag == '\n' || *tag == '\r')
                        return true;
                }
                else if (*tag == '"' || *tag == '\'')
                {
                    quote = *tag;
                }
            }

            return false;
        }

        void xfinishHeader()
        {
            auto& open = stack.back();

            for (auto i = open.children.rbegin(); i != open.children.rend(); ++i)
                open.element->prependChildElement (*i);

            open.children.clear();
            root.reset (open.element);
            stack.clear();
            XML_StopParser (parser, XML_FALSE);
        }

        static void XMLCALL xcharacters (void* userData, const XML_Char* text, int length)
        {
            auto& b = xget (userData);

            if (b.problem != XUserDefinitionFile::Problem::none || b.stack.empty() || b.stack.back().element == nullptr)
                return;

            b.pendingText.append (text, (size_t) length);
        }

        static void XMLCALL xstartCdata (void* userData)
        {
            auto& b = xget (userData);
            b.xflushText();
            b.pendingIsCdata = true;
        }

        static void XMLCALL xendCdata (void* userData)
        {
            auto& b = xget (userData);

            b.xflushText();
            b.pendingIsCdata = false;
        }

        static void XMLCALL xentityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int,
                                                const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
        {
            xget (userData).xrefuse (XUserDefinitionFile::Problem::declaresEntities, "entity declaration");
        }

        XML_Parser parser = nullptr;
        const bool headerOnly;
        const bool watchWhitespace;
        bool rewriteNeeded = false;
        const char* input = nullptr;
        bool headerSeen = false, insideHeader = false;
        std::unique_ptr<juce::XmlElement> root;
        std::vector<XOpenElement> stack;
        std::unordered_map<std::string_view, juce::Identifier> names;
        std::string pendingText;
        bool pendingIsCdata = false;
        int depth = 0;
        int nodes = 0;
        XUserDefinitionFile::Problem problem = XUserDefinitionFile::Problem::none;
        juce::String error;
    };
}

//==============================================================================
std::unique_ptr<juce::XmlElement> XUserDefinitionFile::xparse (const void* data, size_t size, bool headerOnly,
                                                               Problem& problem, juce::String& parserError)
{
    parserError.clear();
    problem = Problem::none;

    auto* bytes = static_cast<const unsigned char*> (data);

    if (bytes == nullptr || size == 0)
    {
        problem = Problem::notXML;
        parserError = "empty";
        return nullptr;
    }

    // UTF-16 files (with their byte order mark) become UTF-8 first, as juce::File read them.
    std::string converted;

    if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
    {
        // The decoder reads 16-bit units: hand it an aligned copy, whatever buffer the bytes sit in.
        const juce::MemoryBlock aligned (data, size);
        const auto text = juce::String::createStringFromData (aligned.getData(), (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));
        converted = text.toStdString();
        bytes = reinterpret_cast<const unsigned char*> (converted.data());
        size = converted.size();
    }
    else if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    {
        bytes += 3;
        size -= 3;
    }

    // Most files are plain XML: parsed as they stand. Only a text expat refuses as XML (or one
    // whose attribute values hold line breaks) takes the tolerant rewrite and a second parse;
    // a refusal for depth, counts or entities is final.
    const std::string_view raw (reinterpret_cast<const char*> (bytes), size);

    {
        XTreeBuilder builder (headerOnly, true);
        auto root = builder.parse (raw, ! headerOnly, problem, parserError);

        if (root != nullptr || (problem != Problem::notXML && ! builder.XneedsRewrite()))
            return root;
    }

    const auto text = XToleranceRewriter (bytes, size).run();
    XTreeBuilder builder (headerOnly, false);
    return builder.parse (text, ! headerOnly, problem, parserError);
}

std::unique_ptr<juce::XmlElement> XUserDefinitionFile::XparseData (const void* data, size_t size, Problem& problem,
                                                                   juce::String& parserError)
{
    return xparse (data, size, false, problem, parserError);
}

std::unique_ptr<juce::XmlElement> XUserDefinitionFile::XparseDataHeader (const void* data, size_t size, Problem& problem,
                                                                         juce::String& parserError)
{
    return xparse (data, juce::jmin (size, (size_t) C_maxHeaderBytes), true, problem, parserError);
}

std::unique_ptr<juce::XmlElement> XUserDefinitionFile::XparseText (const juce::String& text, Problem& problem, juce::String& parserError)
{
    return xparse (text.toRawUTF8(), text.getNumBytesAsUTF8(), false, problem, parserError);
}

namespace
{
    /** Reads up to maxBytes of a file, with the checks every reader makes first. */
    bool xreadFile (const juce::File& file, juce::int64 maxSize, juce::int64 maxBytes, juce::MemoryBlock& data,
                    XUserDefinitionFile::Problem& problem)
    {
        if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        {
            problem = XUserDefinitionFile::Problem::missing;
            return false;
        }

        if (file.getSize() > maxSize)
        {
            problem = XUserDefinitionFile::Problem::tooLarge;
            return false;
        }

        if (! XUtility::XisRegularFile (file))
        {
            problem = XUserDefinitionFile::Problem::unreadable;
            return false;
        }

        juce::FileInputStream input (file);

        if (! input.openedOk())
        {
            problem = XUserDefinitionFile::Problem::unreadable;
            return false;
        }

        const auto wanted = (size_t) juce::jmin (input.getTotalLength(), maxBytes);
        data.setSize (wanted, false);
        const auto read = wanted > 0 ? input.read (data.getData(), wanted) : 0;

        if (read < 0 || (size_t) read != wanted)
        {
            problem = XUserDefinitionFile::Problem::unreadable;
            return false;
        }

        return true;
    }
}

std::unique_ptr<juce::XmlElement> XUserDefinitionFile::XparseFile (const juce::File& file, Problem& problem, juce::String& parserError,
                                                                   juce::int64 maxSize)
{
    parserError.clear();
    juce::MemoryBlock data;

    if (! xreadFile (file, maxSize, maxSize, data, problem))
        return nullptr;

    return XparseData (data.getData(), data.getSize(), problem, parserError);
}

std::unique_ptr<juce::XmlElement> XUserDefinitionFile::XparseFileHeader (const juce::File& file, Problem& problem, juce::String& parserError)
{
    parserError.clear();
    juce::MemoryBlock data;

    if (! xreadFile (file, std::numeric_limits<juce::int64>::max(), C_maxHeaderBytes, data, problem))
        return nullptr;

    return XparseDataHeader (data.getData(), data.getSize(), problem, parserError);
}

int XUserDefinitionFile::XgetHeaderType (const juce::XmlElement& root, juce::String* luaVersion, bool checkApplication)
{
    if (! root.getTagName().equalsIgnoreCase ("QUELTA"))
        return 0;

    for (auto* child : root.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("QUELTA_HEADER"))
            continue;

        if (luaVersion != nullptr)
            *luaVersion = child->getStringAttribute ("XML_LUA_VERSION");

        const auto application = child->getStringAttribute ("XML_ZUVOVAZ_APP");

        if (checkApplication && application.isNotEmpty() && application != XVersion::C_consoleApplication
            && application != XVersion::C_olderConsoleApplication)
            return 99;

        return child->hasAttribute ("XML_TYPE") ? XUtility::XparseInt (child->getStringAttribute ("XML_TYPE")) : 0;
    }

    return 0;
}

juce::String XUserDefinitionFile::XdescribeProblem (Problem problem, const juce::String& parserError)
{
    switch (problem)
    {
        case Problem::none:             return {};
        case Problem::missing:          return "file not found";
        case Problem::tooLarge:         return "file larger than " + juce::String (C_maxFileSize / (1024 * 1024)) + " MB";
        case Problem::unreadable:       return "file cannot be read";
        case Problem::declaresEntities: return "file declares XML entities, which are not accepted";
        case Problem::tooDeep:          return "elements nested too deeply (" + parserError + ")";
        case Problem::tooComplex:       return "too many elements or names (" + parserError + ")";
        case Problem::notXML:           return "not valid XML (" + parserError + ")";
    }

    return {};
}
