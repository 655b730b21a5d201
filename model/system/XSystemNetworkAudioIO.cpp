#include "model/system/XSystemNetworkAudioIO.h"
#include "model/system/XSystemLinks.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/devices/XBaseDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XSystemNetworkAudioIO::C_danteIndexTag { " DANTE_IDX=\"" };

void XSystemNetworkAudioIO::XobjectInitialize()
{
    danteIndex = 0;
    XSystemIO::XobjectInitialize();
}

void XSystemNetworkAudioIO::XobjectClone (XBaseObject* target, bool withLinks)
{
    XSystemIO::XobjectClone (target, withLinks);

    if (auto* copy = dynamic_cast<XSystemNetworkAudioIO*> (target))
        copy->danteIndex = danteIndex;
}

bool XSystemNetworkAudioIO::XloadXMLAttribute (juce::XmlElement* element)
{
    XSystemIO::XloadXMLAttribute (element);

    // Saturating: the owner renumbers the port after the load anyway.
    danteIndex = element != nullptr ? XUtility::XparseInt (element->getStringAttribute ("DANTE_IDX")) : 0;
    return true;
}

bool XSystemNetworkAudioIO::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XSystemIO::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    if (danteIndex == 0)
        return true;

    return XXMLUtility::XappendText (stream, C_danteIndexTag + juce::String (danteIndex) + C_endQuote);
}

void XSystemNetworkAudioIO::XgetConnectedDanteSourceInfo (juce::String& deviceName, juce::String& channelName)
{
    deviceName = {};
    channelName = {};

    if (direction != QueltaIOBehaviorInput)
        return;

    auto* link = dynamic_cast<XSystemNetworkAudioLink*> (inputLink);

    if (link == nullptr)
        return;

    auto* source = dynamic_cast<XConnectivityComponent*> (static_cast<XComponent*> (link->sourceComponent));

    if (source == nullptr)
        return;

    // A cable from an in-out port starts in the input list, where in-out ports sit.
    const auto& list = link->behaviour != QueltaLinkBehaviorNormal ? source->inputPoints : source->outputPoints;

    if (! juce::isPositiveAndBelow (link->sourceIndex, list.size()))
        return;

    auto* sourcePoint = dynamic_cast<XSystemNetworkAudioIO*> (list.getUnchecked (link->sourceIndex));

    if (sourcePoint == nullptr)
        return;

    auto* device = dynamic_cast<XBaseDevice*> (sourcePoint->parent);

    if (device == nullptr)
        return;

    if (device->mappedPhysicalDevice != nullptr)
        deviceName = device->mappedPhysicalDevice->XgetDanteDeviceName();

    channelName = sourcePoint->XgetDisplayLabel();
}
