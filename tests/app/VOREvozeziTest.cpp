#include <gtest/gtest.h>

#include "app/VOREvozezi.h"

TEST (ConsoleStartupFilter, UsableAddressesDropLoopbackAnyAndMulticast)
{
    const juce::StringArray found { "127.0.0.1", "10.77.0.1", "0.0.0.0", "224.0.0.251", "239.255.255.250",
                                    "223.1.2.3", "240.0.0.1", "192.168.1.20" };

    EXPECT_EQ (VOREvozezi::XfilterUsableAddresses (found),
               juce::StringArray ({ "10.77.0.1", "223.1.2.3", "240.0.0.1", "192.168.1.20" }));
    EXPECT_TRUE (VOREvozezi::XfilterUsableAddresses ({ "127.0.0.1" }).isEmpty());
}

#include "app/DevoziApplication.h"

TEST (ConsoleStartupFilter, ProjectPathsFromTheCommandLineAreResolvedBeforeTheirChecks)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("hv-cmdline");
    folder.deleteRecursively();
    folder.getChildFile ("sub").createDirectory();
    auto project = folder.getChildFile ("sub/My Site.pjxml");
    project.replaceWithText ("<QUELTA/>");
    folder.getChildFile ("sub/dir.pjxml").createDirectory();
    folder.getChildFile ("sub/upper.PJXML").replaceWithText ("<QUELTA/>");

    struct Case { juce::String commandLine; juce::String expected; };
    const Case cases[] = {
        { "sub/My Site.pjxml", project.getFullPathName() },
        { "\"sub/My Site.pjxml\"", project.getFullPathName() },
        { "  'sub/My Site.pjxml'  ", project.getFullPathName() },
        { project.getFullPathName(), project.getFullPathName() },
        { "./sub/../sub/My Site.pjxml", project.getFullPathName() },
        { "sub/missing.pjxml", {} },
        { "sub/dir.pjxml", {} },
        { "sub/upper.PJXML", {} },
        { "", {} },
        { "\"\"", {} },
    };

    for (auto& c : cases)
        EXPECT_EQ (DevoziApplication::XresolveProjectPath (c.commandLine, folder), c.expected) << c.commandLine;

    folder.deleteRecursively();
}
