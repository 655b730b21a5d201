#include <gtest/gtest.h>

#include "model/processor/XProcessorChannelLinks.h"
#include "model/processor/XProcessorLinkManager.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

TEST (ProcessorChannelLinks, GroupsSizesAndChannelsComeFromTheProgramsLinkRegistry)
{
    XProcessorLinkManager::XdeleteInstance();
    auto& registry = XProcessorLinkManager::XgetInstance();
    registry.XaddEntry ({ 7, 0, 2, 0 });
    registry.XaddEntry ({ 7, 1, 2, 0 });    // the other side
    registry.XaddEntry ({ 7, 0, 2, 1 });
    registry.XaddEntry ({ 8, 0, 2, 5 });    // another device
    registry.XaddEntry ({ 7, 0, 2, 2 });
    registry.XaddEntry ({ 7, 0, -1, 3 });

    auto& links = XProcessorChannelLinks::XgetProgramLinks();
    int group = 99;
    ASSERT_TRUE (links.XfindLinkGroup (7, 0, 1, group));
    EXPECT_EQ (group, 2);
    ASSERT_TRUE (links.XfindLinkGroup (7, 0, 3, group));
    EXPECT_EQ (group, -1);
    EXPECT_FALSE (links.XfindLinkGroup (7, 0, 9, group));

    EXPECT_EQ (links.XlinkSize (7, 0, 2), 3);
    EXPECT_EQ ((int) links.XlinkChannel (7, 0, 2, 0), 0);
    EXPECT_EQ ((int) links.XlinkChannel (7, 0, 2, 1), 1);
    EXPECT_EQ ((int) links.XlinkChannel (7, 0, 2, 2), 2);
    EXPECT_EQ ((int) links.XlinkChannel (7, 0, 2, 3), 0);

    // A side other than input or output has no linked identity.
    XControlProcessorLink otherSide;
    otherSide.ioSide = 5;
    EXPECT_EQ (links.XcreateLinkedParameter (otherSide, 1), nullptr);

    XProcessorLinkManager::XdeleteInstance();
}
