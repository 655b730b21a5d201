#include "model/core/connectivity/XTypedLink.h"

bool XTypedLink::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (elementName.isEmpty())
        return XLink::XupdateXML (stream, flag1, flag2, flag3);

    return xupdateXMLElement (stream, elementName, flag1, flag2, flag3);
}
