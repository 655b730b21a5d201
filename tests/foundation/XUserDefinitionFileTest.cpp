#include <gtest/gtest.h>

#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "support/TestEnvironment.h"

#include <filesystem>

#include <sys/stat.h>

namespace
{
    using Problem = XUserDefinitionFile::Problem;

    std::unique_ptr<juce::XmlElement> xparse (const std::string& text, Problem& problem)
    {
        juce::String error;
        return XUserDefinitionFile::XparseData (text.data(), text.size(), problem, error);
    }

    std::string xrepeat (const std::string& piece, int count)
    {
        std::string text;
        text.reserve (piece.size() * (size_t) count);

        for (int i = 0; i < count; ++i)
            text += piece;

        return text;
    }

    juce::File xwrite (const juce::String& name, const std::string& bytes)
    {
        auto file = HVTest::XmakeScratchFolder ("untrusted").getChildFile (name);
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

   #if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
    constexpr double C_buildSlowdown = 10.0;    // unoptimised and instrumented
   #else
    constexpr double C_buildSlowdown = 1.0;
   #endif

    /** Wall time of f in seconds, as an optimised build would take it (a sanitizer build parses a
        million nodes in about ten seconds). It is only held against the hang bound: the speed of
        these shapes is BM_UntrustedXmlHostile's. */
    template <typename F>
    double xseconds (F&& f)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        f();
        return (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0 / C_buildSlowdown;
    }
}

//==============================================================================
// Hostile shapes: each ends with a clear refusal or a correct tree, quickly, without a crash.

TEST (UntrustedXml, MillionLevelNestingIsRefusedAsTooDeep)
{
    const auto text = xrepeat ("<a>", 1000000);
    Problem problem;
    std::unique_ptr<juce::XmlElement> root;
    EXPECT_LT (xseconds ([&] { root = xparse (text, problem); }), HVTest::C_hangSeconds);
    EXPECT_EQ (root, nullptr);
    EXPECT_EQ (problem, Problem::tooDeep);

    // Closed properly, nesting at the limit loads and one level more does not.
    const auto depth = XUserDefinitionFile::C_maxDepth;
    EXPECT_NE (xparse (xrepeat ("<a>", depth) + xrepeat ("</a>", depth), problem), nullptr);
    EXPECT_EQ (xparse (xrepeat ("<a>", depth + 1) + xrepeat ("</a>", depth + 1), problem), nullptr);
    EXPECT_EQ (problem, Problem::tooDeep);
}

TEST (UntrustedXml, DeeplyNestedProjectFailsTheHeaderCheckWithoutCrashing)
{
    // A 90 KB file of 30,000 nested elements after a valid header.
    const auto text = "<?xml version=\"1.0\"?><QUELTA><QUELTA_HEADER XML_TYPE=\"4\"/><PROJECT>"
                      + xrepeat ("<X>", 30000) + "</PROJECT></QUELTA>";
    const auto file = xwrite ("deep.pjxml", text);

    // The header check stops at the end of the header.
    juce::String application, version;
    auto brand = QueltaOemIDQuelta;
    EXPECT_EQ (XXMLUtility::XretrieverQueltaXMLType (file, application, version, brand), QueltaXMLTypeProject);

    Problem problem;
    juce::String error;
    EXPECT_EQ (XUserDefinitionFile::XparseFile (file, problem, error), nullptr);
    EXPECT_EQ (problem, Problem::tooDeep);
    EXPECT_TRUE (XUserDefinitionFile::XdescribeProblem (problem, error).contains ("nested too deeply"));
}

TEST (UntrustedXml, ProcessingInstructionsAnywhereDoNotStallTheParser)
{
    const char* const cases[] =
    {
        "<QUELTA><?x?>b</QUELTA>",
        "<?x?><QUELTA><?y a?><A N=\"1\"/><?z?></QUELTA><?after?>",
        "<QUELTA><A N=\"1\"><?x <A/> ?></A></QUELTA>",
        "<QUELTA><?x",
        "<QUELTA>text<?x?>more<![CDATA[<?x?>]]><!--<?x?>--></QUELTA>",
    };

    for (auto* text : cases)
    {
        Problem problem;
        std::unique_ptr<juce::XmlElement> root;
        EXPECT_LT (xseconds ([&] { root = xparse (text, problem); }), HVTest::C_hangSeconds) << text;

        if (root != nullptr)
            EXPECT_TRUE (root->hasTagName ("QUELTA")) << text;
        else
            EXPECT_EQ (problem, Problem::notXML) << text;
    }

    Problem problem;
    auto root = xparse ("<?x?><QUELTA><?y a?><A N=\"1\"/><?z?></QUELTA>", problem);
    ASSERT_NE (root, nullptr);
    ASSERT_NE (root->getChildByName ("A"), nullptr);
    EXPECT_EQ (root->getChildByName ("A")->getIntAttribute ("N"), 1);
}

TEST (UntrustedXml, HundredMegabyteFileIsRefusedBySizeAndItsHeaderStillReads)
{
    const auto file = HVTest::XmakeScratchFolder ("huge").getChildFile ("huge.pjxml");
    file.replaceWithText ("<?xml version=\"1.0\"?>\n<QUELTA><QUELTA_HEADER XML_TYPE=\"4\"/><PROJECT>");
    // Sparse: no 100 MB are written, the tail reads as zero bytes.
    std::filesystem::resize_file (file.getFullPathName().toStdString(), 100u * 1024u * 1024u);

    Problem problem;
    juce::String error;
    EXPECT_LT (xseconds ([&] { EXPECT_EQ (XUserDefinitionFile::XparseFile (file, problem, error), nullptr); }), HVTest::C_hangSeconds);
    EXPECT_EQ (problem, Problem::tooLarge);

    juce::String application, version;
    auto brand = QueltaOemIDQuelta;
    EXPECT_LT (xseconds ([&] { EXPECT_EQ (XXMLUtility::XretrieverQueltaXMLType (file, application, version, brand), QueltaXMLTypeProject); }), HVTest::C_hangSeconds);
}

TEST (UntrustedXml, SeventyThousandChildrenLoadInOrder)
{
    std::string text = "<LIST>";

    for (int i = 0; i < 70000; ++i)
        text += "<C N=\"" + std::to_string (i) + "\"/>";

    text += "</LIST>";

    Problem problem;
    std::unique_ptr<juce::XmlElement> root;
    EXPECT_LT (xseconds ([&] { root = xparse (text, problem); }), HVTest::C_hangSeconds);
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getNumChildElements(), 70000);
    EXPECT_EQ (root->getChildElement (0)->getIntAttribute ("N"), 0);
    EXPECT_EQ (root->getChildElement (69999)->getIntAttribute ("N"), 69999);
}

TEST (UntrustedXml, CountsBeyondTheLimitsAreRefused)
{
    struct Case { std::string text; Problem expected; };
    std::string manyAttributes = "<A";

    for (int i = 0; i <= XUserDefinitionFile::C_maxAttributesPerElement; ++i)
        manyAttributes += " a" + std::to_string (i) + "=\"\"";

    std::string manyNames = "<A>";

    for (int i = 0; i <= XUserDefinitionFile::C_maxDistinctNames; ++i)
        manyNames += "<n" + std::to_string (i) + "/>";

    const Case cases[] =
    {
        { manyAttributes + "/>", Problem::tooComplex },
        { manyNames + "</A>", Problem::tooComplex },
        { "<A>" + xrepeat ("<b/>", XUserDefinitionFile::C_maxNodes) + "</A>", Problem::tooComplex },
        { "<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>", Problem::declaresEntities },
        { "<!DOCTYPE A [<!ENTITY a \"&b;&b;\"><!ENTITY b \"&c;&c;\">]><A>&a;</A>", Problem::declaresEntities },
        { "<!DOCTYPE A SYSTEM \"/etc/passwd\"><A>&x;</A>", Problem::none },
        { "", Problem::notXML },
        { "not xml", Problem::notXML },
        { "<A><B></A>", Problem::notXML },
    };

    for (const auto& c : cases)
    {
        Problem problem;
        std::unique_ptr<juce::XmlElement> root;
        EXPECT_LT (xseconds ([&] { root = xparse (c.text, problem); }), HVTest::C_hangSeconds) << c.text.substr (0, 60);
        EXPECT_EQ (problem, c.expected) << c.text.substr (0, 60);
        EXPECT_EQ (root == nullptr, c.expected != Problem::none) << c.text.substr (0, 60);
    }
}

//==============================================================================
// What the files written before hold, and juce::XmlDocument read, still reads the same.

TEST (UntrustedXml, ToleratesWhatEarlierFilesHold)
{
    struct Case { const char* text; const char* attribute; juce::String expected; };
    const Case cases[] =
    {
        { "<A V=\"a & b\"/>", "V", "a & b" },                       // bare ampersand (device names)
        { "<A V=\"a<b>c\"/>", "V", "a<b>c" },                       // "<" inside a value
        { "<A V=\"line1\nline2\tx\r\"/>", "V", "line1\nline2\tx\r" },  // line breaks kept
        { "<A V=\"&AMP;&Lt;&#65;&#x42;\"/>", "V", "&<AB" },            // entity names in any case
        { "<A V=\"&unknown; &#0; &\"/>", "V", juce::String ("&unknown; ") + juce::String::charToString (0xFFFD) + " &" },
        { "<A V=\"first\" V=\"second\"/>", "V", "first" },          // the first of two counts
        { "<A V=\"x\x01y\"/>", "V", juce::String ("x") + juce::String::charToString (0xFFFD) + "y" },
        { "<A V=\"\xff\"/>", "V", juce::String::charToString (0xFFFD) },
        { "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A V=\"\xc3\xa4\"/>", "V", juce::String::charToString (0xE4) },
        { "<A V=\"1\"/>junk <B/> after", "V", "1" },
        { "\xEF\xBB\xBF<A V=\"bom\"/>", "V", "bom" },
        { "<!-- c --><A V='single'/>", "V", "single" },
    };

    for (const auto& c : cases)
    {
        Problem problem;
        auto root = xparse (c.text, problem);
        ASSERT_NE (root, nullptr) << c.text;
        EXPECT_EQ (root->getStringAttribute (c.attribute), c.expected) << c.text;
    }

    // UTF-16 with a byte order mark, as a text editor may save a hand-written file.
    const auto text = juce::String::fromUTF8 ("<A V=\"\xc3\xa4\"/>");
    juce::MemoryOutputStream utf16;
    utf16.writeByte ((char) 0xFF);
    utf16.writeByte ((char) 0xFE);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        utf16.writeShort ((short) p.getAndAdvance());

    Problem problem;
    juce::String error;
    auto root = XUserDefinitionFile::XparseData (utf16.getData(), utf16.getDataSize(), problem, error);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("V"), juce::String::charToString (0xE4));
}

TEST (UntrustedXml, TreeMatchesTheJuceReaderOnOrdinaryDocuments)
{
    const char* const text =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n  <QUELTA_HEADER XML_TYPE=\"4\"></QUELTA_HEADER>\n"
        "<PROJECT DEF_ID=\"130001\" NAME=\"P &amp; Q\">\n<DEVICE A=\"1\"><IN IO=\"0\"/>text &lt;x&gt;<![CDATA[ raw ]]></DEVICE>\n"
        "<!-- note --><EMPTY></EMPTY></PROJECT>\n</QUELTA>";

    Problem problem;
    auto ours = xparse (text, problem);
    auto juces = juce::parseXML (text);
    ASSERT_NE (ours, nullptr);
    ASSERT_NE (juces, nullptr);
    EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false));
}

TEST (UntrustedXml, HeaderReaderKeepsOnlyTheHeader)
{
    const std::string text = "<QUELTA><OTHER/><QUELTA_HEADER XML_TYPE=\"15\" XML_LUA_VERSION=\"2\"/><BODY/>" + xrepeat ("<x>", 100000);
    Problem problem;
    juce::String error;
    auto root = XUserDefinitionFile::XparseDataHeader (text.data(), text.size(), problem, error);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getNumChildElements(), 1);
    juce::String luaVersion;
    EXPECT_EQ (XUserDefinitionFile::XgetHeaderType (*root, &luaVersion), 15);
    EXPECT_EQ (luaVersion, "2");

    EXPECT_EQ (XUserDefinitionFile::XparseDataHeader ("<OTHER><QUELTA_HEADER/></OTHER>", 31, problem, error), nullptr);
}

TEST (UntrustedXml, APipeNamedAsAFileIsRefusedWithoutWaiting)
{
    const auto fifo = HVTest::XmakeScratchFolder ("fifo").getChildFile ("Settings.xml");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    Problem problem;
    juce::String error;
    EXPECT_LT (xseconds ([&] { EXPECT_EQ (XUserDefinitionFile::XparseFile (fifo, problem, error), nullptr); }), HVTest::C_hangSeconds);
    EXPECT_EQ (problem, Problem::unreadable);
    EXPECT_EQ (XUserDefinitionFile::XparseFileHeader (fifo, problem, error), nullptr);

    // The other readers of handed files ask the same question.
    EXPECT_FALSE (XUtility::XisRegularFile (fifo));
    juce::MemoryBlock coefficients;
    EXPECT_FALSE (XUtility::XloadFIRCoefficientFromFile (fifo, coefficients, 16, error));
    std::unique_ptr<juce::uint8[]> data;
    juce::uint32 size = 0;
    EXPECT_FALSE (XUtility::XloadDataFromFile (fifo.getFullPathName(), data, size));
    EXPECT_TRUE (XUtility::XgenerateFileHashCode (fifo).isEmpty());
    EXPECT_TRUE (XUtility::XgetZipFileNames (fifo).isEmpty());
    EXPECT_FALSE (XUtility::XvalidateFileSignature (fifo));
}
