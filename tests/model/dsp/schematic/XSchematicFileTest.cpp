#include <gtest/gtest.h>

#include "foundation/XXMLUtility.h"
#include "model/dsp/schematic/XSchematicFile.h"
#include "model/support/XLogCapture.h"

using HVTest::XLogCapture;

namespace
{
    const char* const C_element = "\n<SCHEMATIC DSP_TYPE=\"1\" NUM_DSP_CORE=\"2\">\n</SCHEMATIC>";

    bool xwriteElement (juce::OutputStream& stream)   { return XXMLUtility::XappendText (&stream, C_element); }

    juce::File xfile (const char* name)   { return XSystemSetting::XgetApplicationDataFolder().getChildFile (name); }
}

TEST (SchematicFile, SavedFileHasHeaderElementAndFooterAndReadsBack)
{
    XLogCapture log;
    const auto target = xfile ("Export.xml");
    ASSERT_TRUE (XSchematicFile::XsaveSchematicFile (target, xwriteElement));
    EXPECT_FALSE (xfile ("temp_Schematic.xml").exists());

    const auto text = target.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n  <QUELTA_HEADER XML_TYPE=\"1\""));
    EXPECT_TRUE (text.endsWith (juce::String (C_element) + "</QUELTA>"));

    juce::XmlElement* schematic = nullptr;
    auto root = XSchematicFile::XreadSchematicFile (target, schematic);
    ASSERT_NE (schematic, nullptr);
    EXPECT_EQ (schematic->getIntAttribute ("NUM_DSP_CORE"), 2);
}

TEST (SchematicFile, AFailedWriteLeavesTheOldFileAlone)
{
    XLogCapture log;
    const auto target = xfile ("Export.xml");
    ASSERT_TRUE (target.replaceWithText ("old"));

    EXPECT_FALSE (XSchematicFile::XsaveSchematicFile (target, [] (juce::OutputStream&) { return false; }));
    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XsaveSchematicXML: Error writing schematic XML"));

    // The temporary name taken by a folder: nothing is written.
    ASSERT_TRUE (xfile ("temp_Schematic.xml").deleteFile() && xfile ("temp_Schematic.xml").createDirectory());
    EXPECT_FALSE (XSchematicFile::XsaveSchematicFile (target, xwriteElement));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XsaveSchematicXML: Error creating temp file"));
    EXPECT_EQ (target.loadFileAsString(), "old");
}

TEST (SchematicFile, FilesWithoutASchematicElementAreRefused)
{
    struct Case { const char* name; const char* text; bool found; const char* line; };
    const Case cases[] =
    {
        { "other-type.xml", "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\"/><schematic DSP_TYPE=\"0\"/></QUELTA>", true, nullptr },
        { "no-element.xml", "<QUELTA><QUELTA_HEADER XML_TYPE=\"1\"/><PROJECT/></QUELTA>", false,
          "XSchematicContainer::XloadSchematicXML: Schematic Node not found, Invalid XML file!" },
        { "not-xml.xml", "this is not a schematic", false,
          "XSchematicContainer::XloadSchematicXML: Schematic Node not found, Invalid XML file!" },
        { "entities.xml", "<!DOCTYPE a [<!ENTITY x \"y\">]><QUELTA><SCHEMATIC/></QUELTA>", false,
          "XSchematicContainer::XloadSchematicXML: Schematic Node not found, Invalid XML file!" },
    };

    for (const auto& c : cases)
    {
        XLogCapture log;
        ASSERT_TRUE (xfile (c.name).replaceWithText (c.text));
        juce::XmlElement* schematic = nullptr;
        auto root = XSchematicFile::XreadSchematicFile (xfile (c.name), schematic);
        EXPECT_EQ (schematic != nullptr, c.found) << c.name;
        EXPECT_EQ (root != nullptr, c.found) << c.name;

        if (c.line != nullptr)
            EXPECT_TRUE (log.XcontainsLine (c.line)) << c.name;
    }

    XLogCapture log;
    juce::XmlElement* schematic = nullptr;
    EXPECT_EQ (XSchematicFile::XreadSchematicFile (xfile ("missing.xml"), schematic), nullptr);
    EXPECT_EQ (XSchematicFile::XreadSchematicFile (XSystemSetting::XgetApplicationDataFolder(), schematic), nullptr);
    EXPECT_EQ (log.Xcount ("XSchematicContainer::XloadSchematicXML: Schematic file does not exists!"), 2);
}

TEST (SchematicFile, MissingTemplateIsLoggedByName)
{
    XLogCapture log;
    juce::XmlElement* schematic = nullptr;
    EXPECT_EQ (XSchematicFile::XreadTemplate ("NO_SUCH_Schematic_xml", schematic), nullptr);
    EXPECT_EQ (schematic, nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer->XloadContainerXMLFromResource: Cannot Parse XML from resource:NO_SUCH_Schematic_xml *** Error : "));

    // A resource that parses but holds no schematic.
    EXPECT_EQ (XSchematicFile::XreadTemplate ("QueltaContainerConf_xml", schematic), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer->XloadContainerXMLFromResource: Node NOT found:"));

    auto root = XSchematicFile::XreadTemplate ("VIRENTOL_A0808_Schematic_xml", schematic);
    ASSERT_NE (root, nullptr);
    ASSERT_NE (schematic, nullptr);
    EXPECT_EQ (schematic->getIntAttribute ("DSP_TYPE", -1), 0);
}

TEST (SchematicFile, DeviceBuffersAreReadAsOutsideInput)
{
    XLogCapture log;
    juce::XmlElement* schematic = nullptr;

    EXPECT_EQ (XSchematicFile::XreadDeviceBuffer (nullptr, 10, schematic), nullptr);
    const unsigned char one[] = { '<' };
    EXPECT_EQ (XSchematicFile::XreadDeviceBuffer (one, 0, schematic), nullptr);
    EXPECT_EQ (log.Xcount ("XSchematicContainer->XloadContainerXMLFromDataBuffer: No data."), 2);

    const std::string garbage (1234, 'x');
    EXPECT_EQ (XSchematicFile::XreadDeviceBuffer (reinterpret_cast<const unsigned char*> (garbage.data()), 1234, schematic), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer->XloadContainerXMLFromDataBuffer: Cannot Parse XML from buffer. Buffer size:1234 *** Error : "));

    const std::string entities ("<!DOCTYPE a [<!ENTITY x \"y\">]><QUELTA><SCHEMATIC/></QUELTA>");
    EXPECT_EQ (XSchematicFile::XreadDeviceBuffer (reinterpret_cast<const unsigned char*> (entities.data()), (unsigned int) entities.size(), schematic), nullptr);

    const std::string noNode ("<QUELTA><QUELTA_HEADER/></QUELTA>");
    EXPECT_EQ (XSchematicFile::XreadDeviceBuffer (reinterpret_cast<const unsigned char*> (noNode.data()), (unsigned int) noNode.size(), schematic), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer->XloadContainerXMLFromDataBuffer: Node NOT found:"));

    const std::string good ("<QUELTA><QUELTA_HEADER XML_TYPE=\"1\"/><SCHEMATIC NUM_DSP_CORE=\"2\"/></QUELTA>");
    auto root = XSchematicFile::XreadDeviceBuffer (reinterpret_cast<const unsigned char*> (good.data()), (unsigned int) good.size(), schematic);
    ASSERT_NE (root, nullptr);
    ASSERT_NE (schematic, nullptr);
    EXPECT_EQ (schematic->getIntAttribute ("NUM_DSP_CORE"), 2);
    EXPECT_FALSE (XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_DeviceSchematic.xml").exists());
}
