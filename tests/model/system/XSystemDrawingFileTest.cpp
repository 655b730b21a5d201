// The system drawing fixture through the project file, and the drawings of projects through the
// DXF document writer: frame, handles, pictures and their side files, failures.
#include "XSystemDrawingFixture.h"
#include "../project/XProjectCompileTestSupport.h"
#include "model/support/XScopedTimeZone.h"
#include "model/core/containers/XContainerDXFExport.h"
#include "foundation/export/XDxfDocWriter.h"
#include "support/TestEnvironment.h"

#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace HVTest;

namespace
{
    class SystemDrawingFile : public XProjectCompileFixture
    {
    protected:
        static std::string xsaveBody (XProjectContainer& project, const juce::File& file)
        {
            EXPECT_TRUE (project.XsaveProjectXML (file));
            return XprojectBody (file);
        }

        std::unique_ptr<XProjectContainer> xopen (const juce::File& file)
        {
            auto opened = XnewProject();
            EXPECT_TRUE (opened->XloadProjectXML (file.getFullPathName())) << log->XgetText();
            return opened;
        }

        static juce::File xfixture()   { return XgetTestDataFile ("model/system/data/SystemDrawing.pjxml"); }

        /** The DXF's groups as (code, value) pairs; empty when the file is not line pairs. */
        static std::vector<std::pair<int, std::string>> xgroups (const juce::File& file)
        {
            std::vector<std::pair<int, std::string>> groups;
            std::istringstream in (XreadBytes (file));
            std::string code, value;

            while (std::getline (in, code) && std::getline (in, value))
                groups.emplace_back (std::stoi (code), value);

            return groups;
        }
    };

    int xcountEntities (const std::vector<std::pair<int, std::string>>& groups, const std::string& type)
    {
        bool inEntities = false;
        int count = 0;

        for (size_t i = 0; i < groups.size(); ++i)
        {
            if (groups[i].first == 2 && i > 0 && groups[i - 1].second == "SECTION")
                inEntities = groups[i].second == "ENTITIES";

            if (inEntities && groups[i].first == 0 && groups[i].second == type)
                ++count;
        }

        return count;
    }
}

TEST_F (SystemDrawingFile, TheFixtureIsWhatTheBuilderMakes)
{
    XScopedTimeZone zone ("UTC0");
    XSystemDrawingFixture::XbuildSystemDrawing (*project);

    const auto folder = XmakeScratchFolder ("system-drawing-build");
    const auto built = folder.getChildFile ("Built.pjxml");
    ASSERT_TRUE (project->XsaveProjectXML (built));
    XexpectProjectFixture (built, xfixture());
}

TEST_F (SystemDrawingFile, TheFixtureKeepsItsBytesThroughOpenAndSave)
{
    const auto folder = XmakeScratchFolder ("system-drawing-roundtrip");
    auto first = xopen (xfixture());
    const auto once = xsaveBody (*first, folder.getChildFile ("Once.pjxml"));
    auto second = xopen (folder.getChildFile ("Once.pjxml"));
    const auto twice = xsaveBody (*second, folder.getChildFile ("Twice.pjxml"));

    const auto fixture = XreadBytes (xfixture());
    EXPECT_EQ (once, fixture.substr (fixture.find ("</QUELTA_HEADER>")));
    EXPECT_EQ (twice, once);

    // Every port and cable class of the drawing is in it.
    for (const char* element : { "NA_OUT", "NL_OUT", "SA_OUT", "SL_OUT", "NC_OUT", "SC_OUT", "SE_OUT", "S232_OUT",
                                 "S485_OUT", "SPOT_OUT", "SUSB_OUT", "NA_LNK", "NL_LNK", "SA_LNK", "SL_LNK", "NC_LNK",
                                 "SC_LNK", "SE_LNK", "S232_LNK", "S485_LNK", "SPOT_LNK", "SUSB_LNK", "SE_INOUT",
                                 "DEF_ID=\"70001\"", "DEF_ID=\"70002\"", "DEF_ID=\"70013\"", "DEF_ID=\"78000\"",
                                 "DEF_ID=\"701002\"", "DEF_ID=\"70010\"", "DEF_ID=\"70011\"", "DEF_ID=\"70015\"",
                                 "DEF_ID=\"70016\"", "DEF_ID=\"70017\"", "CABLE_COLOR=\"Red\"", "DANTE_IDX=\"3\"" })
        EXPECT_NE (once.find (element), std::string::npos) << element;

    EXPECT_FALSE (log->XcontainsLine ("Not Yet Implemented"));
}

//==============================================================================
TEST_F (SystemDrawingFile, OneAndThreeDrawingsMakeOneWellFormedFileWithOneSideFilePerPicture)
{
    auto opened = xopen (xfixture());
    const auto folder = XmakeScratchFolder ("system-drawing-dxf");

    for (int drawings : { 1, 3 })
    {
        juce::Array<XBaseContainer*> chosen;

        for (int i = 0; i < drawings; ++i)
            chosen.add (opened.get());

        const auto file = folder.getChildFile ("Drawing" + juce::String (drawings) + ".dxf");
        ASSERT_TRUE (XDxfDocWriter::XsaveDXF (chosen, file)) << log->XgetText();

        const auto bytes = XreadBytes (file);
        EXPECT_EQ (bytes.rfind ("0\nSECTION\n2\nHEADER\n", 0), 0u);
        EXPECT_EQ (bytes.substr (bytes.size() - 6), "0\nEOF\n");

        for (unsigned char c : bytes)
            ASSERT_TRUE (c == '\n' || (c >= 0x20 && c < 0x7F)) << (int) c;

        const auto groups = xgroups (file);
        ASSERT_FALSE (groups.empty());
        EXPECT_EQ (groups.back(), (std::pair<int, std::string> (0, "EOF")));

        // Handles unique; every reference names one; the seed above all.
        std::set<std::string> handles;
        std::vector<std::string> references;
        std::string seed;

        for (size_t i = 0; i < groups.size(); ++i)
        {
            const auto& [code, value] = groups[i];

            if ((code == 5 || code == 105) && i > 0 && groups[i - 1].first != 9)
                EXPECT_TRUE (handles.insert (value).second) << "duplicate handle " << value;
            else if (code == 5)
                seed = value;

            if ((code == 330 || code == 340 || code == 350 || code == 360) && value != "0")
                references.push_back (value);
        }

        for (const auto& reference : references)
            EXPECT_EQ (handles.count (reference), 1u) << "dangling reference " << reference;

        for (const auto& handle : handles)
            EXPECT_LT (std::stoull (handle, nullptr, 16), std::stoull (seed, nullptr, 16)) << handle;

        // Three speakers-worth of drawing: the images repeat, their definitions do not.
        EXPECT_EQ (xcountEntities (groups, "IMAGE") % drawings, 0);
        EXPECT_GE (xcountEntities (groups, "IMAGE"), drawings * 10);
    }

    // 1 RS-232 picture for every RS-232 mark; the JPEG item became a PNG side file.
    const auto images = folder.getChildFile ("Drawing3_images");
    ASSERT_TRUE (images.isDirectory());
    EXPECT_TRUE (images.getChildFile ("RS232.png").existsAsFile());
    EXPECT_TRUE (images.getChildFile ("photo.png").existsAsFile());
    EXPECT_TRUE (images.getChildFile ("speaker.png").existsAsFile());
    EXPECT_TRUE (images.getChildFile ("Speaker_Symbol.png").existsAsFile());
    EXPECT_EQ (XreadBytes (images.getChildFile ("photo.png")).rfind ("\x89PNG", 0), 0u);
    EXPECT_EQ (images.findChildFiles (juce::File::findFiles, false).size(),
               images.findChildFiles (juce::File::findFiles, false, "*.png").size());
}

TEST_F (SystemDrawingFile, TwelveMarksOfOnePictureShareOneDefinitionAndOneSideFile)
{
    auto* panel = dynamic_cast<XSystemComponent*> (XSystemDrawingFixture::xadd (*project, 70008, "Serial", 100, 100));
    ASSERT_NE (panel, nullptr);
    panel->inputPoints.clear();
    panel->outputPoints.clear();
    panel->numInPoints = panel->numOutPoints = 0;

    for (int i = 0; i < 12; ++i)
        XSystemDrawingFixture::xaddPort (*panel, 280010, QueltaIOBehaviorInOut, "COM " + juce::String (i));

    const auto folder = XmakeScratchFolder ("system-drawing-rs232");
    const auto file = folder.getChildFile ("Serial.dxf");
    ASSERT_TRUE (XDxfDocWriter::XsaveDXF ({ project.get() }, file));

    const auto groups = xgroups (file);
    int definitions = 0;

    for (const auto& group : groups)
        if (group.first == 0 && group.second == "IMAGEDEF")
            ++definitions;

    EXPECT_EQ (xcountEntities (groups, "IMAGE"), 12 + 1);   // the marks and the component's picture
    EXPECT_EQ (definitions, 2);
    EXPECT_EQ (folder.getChildFile ("Serial_images").findChildFiles (juce::File::findFiles, false).size(), 2);
}

TEST_F (SystemDrawingFile, PicturesAreNamedInsideTheirFolderAndMissingOnesOnlyWarn)
{
    EXPECT_EQ (XDxfDocWriter::XsideFileName ("../x"), "x.png");
    EXPECT_EQ (XDxfDocWriter::XsideFileName ("..\\..\\evil name?.png"), "evil_name_.png");
    EXPECT_EQ (XDxfDocWriter::XsideFileName (".hidden"), "hidden.png");
    EXPECT_EQ (XDxfDocWriter::XsideFileName ("RS232_png"), "RS232.png");
    EXPECT_EQ (XDxfDocWriter::XsideFileName (".."), "image.png");

    auto* first = dynamic_cast<XDrawingImageComponent*> (XSystemDrawingFixture::xadd (*project, 70015, "A", 0, 0));
    auto* second = dynamic_cast<XDrawingImageComponent*> (XSystemDrawingFixture::xadd (*project, 70015, "B", 100, 0));
    auto* missing = dynamic_cast<XDrawingImageComponent*> (XSystemDrawingFixture::xadd (*project, 70015, "C", 200, 0));
    auto* broken = dynamic_cast<XDrawingImageComponent*> (XSystemDrawingFixture::xadd (*project, 70015, "D", 300, 0));
    ASSERT_TRUE (first && second && missing && broken);
    first->image.name = "../x";
    first->image.data = XSystemDrawingFixture::xpng();
    second->image.name = "x.png";
    second->image.data = XSystemDrawingFixture::xjpeg();
    missing->image.name = "gone.png";
    broken->image.name = "broken.png";
    broken->image.data = juce::MemoryBlock ("not a picture", 13);

    const auto folder = XmakeScratchFolder ("system-drawing-names");
    const auto file = folder.getChildFile ("Names.dxf");
    ASSERT_TRUE (XDxfDocWriter::XsaveDXF ({ project.get() }, file)) << log->XgetText();

    const auto images = folder.getChildFile ("Names_images");
    EXPECT_TRUE (images.getChildFile ("x.png").existsAsFile());
    EXPECT_TRUE (images.getChildFile ("x_2.png").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("x.png").existsAsFile());
    EXPECT_EQ (images.findChildFiles (juce::File::findFiles, false).size(), 2);
    EXPECT_EQ (xcountEntities (xgroups (file), "IMAGE"), 2);
    EXPECT_EQ (log->Xcount ("XDxfDocWriter::XwriteImage: Picture not found, no image written: gone.png"), 1);
    EXPECT_EQ (log->Xcount ("XDxfDocWriter::XwriteImage: Picture cannot be decoded, no image written: broken.png"), 1);
}

TEST_F (SystemDrawingFile, AReadOnlyFolderFailsTheExportAndLeavesTheTargetAlone)
{
    // A folder of its own in /tmp, read-only for everybody; root writes into it all the same, so
    // as root the export runs in a child process as nobody.
    char pattern[] = "/tmp/hv-dxf-readonly-XXXXXX";
    ASSERT_NE (::mkdtemp (pattern), nullptr);
    const juce::File folder (pattern);
    const auto file = folder.getChildFile ("Kept.dxf");
    ASSERT_TRUE (file.replaceWithText ("old"));
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0644), 0);
    ASSERT_EQ (::chmod (pattern, 0555), 0);

    bool refused = false;

    if (::geteuid() != 0)
    {
        refused = ! XDxfDocWriter::XsaveDXF ({ project.get() }, file);
        EXPECT_TRUE (log->XcontainsLine ("XProjectContainer::XsaveDXF: Error creating temp file"));
    }
    else
    {
        const auto child = ::fork();
        ASSERT_GE (child, 0);

        if (child == 0)
        {
            const bool ok = ::setgid (65534) == 0 && ::setuid (65534) == 0;
            ::_exit (ok && ! XDxfDocWriter::XsaveDXF ({ project.get() }, file) ? 0 : 1);
        }

        int status = -1;
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        refused = WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }

    EXPECT_TRUE (refused);
    EXPECT_EQ (XreadBytes (file), "old");
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no).size(), 1);
    ::chmod (pattern, 0700);
    folder.deleteRecursively();
}

TEST_F (SystemDrawingFile, AFolderInPlaceOfTheTemporaryFileFailsTheExportAndLeavesTheTargetAlone)
{
    // The same failure as a read-only folder, for a run as root: the temporary file cannot be
    // created because its folder does not exist.
    const auto folder = XmakeScratchFolder ("system-drawing-nofolder");
    const auto file = folder.getChildFile ("missing").getChildFile ("Kept.dxf");

    EXPECT_FALSE (XDxfDocWriter::XsaveDXF ({ project.get() }, file));
    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (log->XcontainsLine ("XProjectContainer::XsaveDXF: Error creating temp file"));
}

TEST_F (SystemDrawingFile, HugeCoordinatesFromAFileAreRefusedBeforeAnySum)
{
    const auto folder = XmakeScratchFolder ("system-drawing-huge");
    const auto source = folder.getChildFile ("Huge.pjxml");
    auto text = juce::String::fromUTF8 (XreadBytes (xfixture()).c_str());
    text = text.replaceFirstOccurrenceOf ("X=\"700\"", "X=\"2147483000\"");   // the speaker
    ASSERT_TRUE (text.contains ("X=\"2147483000\""));
    ASSERT_TRUE (source.replaceWithText (text));

    auto opened = xopen (source);
    const auto file = folder.getChildFile ("Huge.dxf");
    EXPECT_FALSE (XDxfDocWriter::XsaveDXF ({ opened.get() }, file));
    EXPECT_FALSE (file.exists());
    // The page grows to hold the component (its right edge and margin), so the page is refused.
    EXPECT_TRUE (log->XcontainsLine ("XProjectContainer::XsaveDXF: Coordinate 2147483500 of the drawing's page is outside the drawing range"))
        << log->XgetText();

    // A component far outside a page of ordinary size is refused by its own coordinate.
    opened->containerWidth = 3000;
    EXPECT_FALSE (XDxfDocWriter::XsaveDXF ({ opened.get() }, file));
    EXPECT_TRUE (log->XcontainsLine ("XProjectContainer::XsaveDXF: Coordinate 2147483000 of component"));
}

TEST_F (SystemDrawingFile, ACableChildThatMakesNoCableFailsTheProjectLoad)
{
    const auto folder = XmakeScratchFolder ("system-drawing-hostile");

    for (const char* id : { "70001", "abc", "123456" })
    {
        auto text = juce::String::fromUTF8 (XreadBytes (xfixture()).c_str());
        const auto at = text.indexOf ("<SA_LNK DEF_ID=\"290004\"");
        ASSERT_GE (at, 0);
        text = text.replaceSection (at, 23, juce::String ("<SA_LNK DEF_ID=\"") + id + "\"");
        const auto source = folder.getChildFile (juce::String ("Hostile") + id + ".pjxml");
        ASSERT_TRUE (source.replaceWithText (text));

        auto opened = XnewProject();
        EXPECT_FALSE (opened->XloadProjectXML (source.getFullPathName())) << id;
        EXPECT_TRUE (log->XcontainsLine ("XSystemAudioIO::XloadXML: Element SA_LNK with DEF_ID")) << id;
    }
}
