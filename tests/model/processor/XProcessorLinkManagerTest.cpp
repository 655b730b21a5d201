#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "model/processor/XProcessorLinkManager.h"
#include "model/support/XLogCapture.h"

namespace
{
    juce::File xscratch (const juce::String& name)
    {
        // This process's own folder: test processes run side by side.
        return HVTest::XmakeScratchFolder ("links-" + name);
    }
}

TEST (ProcessorLinks, ABadEntryIsSkippedAndTheRestKept)
{
    auto folder = xscratch ("bad");
    auto file = folder.getChildFile ("DeviceLinks.xml");
    file.replaceWithText ("<QUELTA><QUELTA_HEADER XML_TYPE=\"16\"/>"
                          "<DEVICE_LINKS>"
                          "<DEVICE ID=\"101\" IO=\"1\" LINK_CH=\"2\" CH=\"3\"/>"
                          "<DEVICE ID=\"102\" IO=\"0\" CH=\"4\"/>"                      // no link group
                          "<DEVICE ID=\"103\" IO=\"0\" LINK_CH=\"-1\" CH=\"4\"/>"      // negative group
                          "<DEVICE ID=\"104\" IO=\"0\" LINK_CH=\"1\" CH=\"900\"/>"     // channel out of range
                          "<other/>"
                          "<device ID=\"18446744073709551615\" IO=\"1\" LINK_CH=\"5\"/>"
                          "</DEVICE_LINKS>"
                          "<device_links><DEVICE ID=\"7\" LINK_CH=\"0\" CH=\"255\"/></device_links>"
                          "</QUELTA>");

    XProcessorLinkManager links;
    EXPECT_EQ (links.XloadLinkXML (file), 3);
    ASSERT_EQ (links.XgetEntries().size(), 3u);
    EXPECT_EQ (links.XgetEntries()[0].deviceID, 101u);
    EXPECT_EQ (links.XgetEntries()[0].io, 1);
    EXPECT_EQ (links.XgetEntries()[0].linkChannel, 2);
    EXPECT_EQ (links.XgetEntries()[0].channel, 3);
    EXPECT_EQ (links.XgetEntries()[1].deviceID, 18446744073709551615ull);
    EXPECT_EQ (links.XgetEntries()[1].linkChannel, 5);
    EXPECT_EQ (links.XgetEntries()[1].channel, 0);
    EXPECT_EQ (links.XgetEntries()[2].deviceID, 7u);
    EXPECT_EQ (links.XgetEntries()[2].channel, 255);
    folder.deleteRecursively();
}

TEST (ProcessorLinks, MissingOrDamagedFilesAddNothing)
{
    auto folder = xscratch ("damaged");
    XProcessorLinkManager links;
    EXPECT_EQ (links.XloadLinkXML (folder.getChildFile ("none.xml")), 0);

    for (auto text : { "", "<QUELTA><DEVICE_LINKS><DEVICE ID=", "\x01\x02 not xml" })
    {
        auto file = folder.getChildFile ("DeviceLinks.xml");
        file.replaceWithText (text);
        EXPECT_EQ (links.XloadLinkXML (file), 0) << text;
    }

    EXPECT_TRUE (links.XgetEntries().empty());
    folder.deleteRecursively();
}

TEST (ProcessorLinks, SavedLinksReadBackAndAFailedSaveKeepsTheOldFile)
{
    auto folder = xscratch ("save");
    auto file = folder.getChildFile ("DeviceLinks.xml");

    XProcessorLinkManager links;
    links.XaddEntry ({ 0xFFFFFFFFFFFFFFFFull, 1, 3, 200 });
    links.XaddEntry ({ 42, 0, 0, 0 });
    ASSERT_TRUE (links.XsaveLinkXML (file));
    EXPECT_FALSE (folder.getChildFile ("temp_DeviceLinks.xml").exists());
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml"));

    XProcessorLinkManager again;
    ASSERT_EQ (again.XloadLinkXML (file), 2);
    EXPECT_EQ (again.XgetEntries()[0].deviceID, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ (again.XgetEntries()[0].channel, 200);
    EXPECT_EQ (again.XgetEntries()[1].deviceID, 42u);

    // A target that is a folder with files in it cannot be replaced: false, and it stays.
    auto blocked = folder.getChildFile ("blocked");
    blocked.createDirectory();
    blocked.getChildFile ("keep.txt").replaceWithText ("keep");
    EXPECT_FALSE (links.XsaveLinkXML (blocked));
    EXPECT_TRUE (blocked.isDirectory());
    folder.deleteRecursively();
}

TEST (ProcessorLinks, LinksOutsideTheProgramsOwnRootAreNamedAndAddNothing)
{
    auto folder = xscratch ("root");
    HVTest::XLogCapture log ("links-root", XLogLevelWarning);
    auto file = folder.getChildFile ("DeviceLinks.xml");
    file.replaceWithText ("<DEVICE_LINKS><DEVICE ID=\"101\" IO=\"0\" LINK_CH=\"1\" CH=\"0\"/></DEVICE_LINKS>");

    XProcessorLinkManager links;
    EXPECT_EQ (links.XloadLinkXML (file), 0);
    EXPECT_TRUE (log.XcontainsLine ("DeviceLinks.xml holds no DEVICE_LINKS inside its DEVICE_LINKS")) << log.XgetText();
    folder.deleteRecursively();
}
