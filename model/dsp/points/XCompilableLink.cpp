#include "model/dsp/points/XCompilableLink.h"
#include "foundation/XXMLUtility.h"

bool XCompilableLink::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (XgetElementName().isEmpty())
        return XTypedLink::XupdateXML (stream, flag1, flag2, flag3);

    return XXMLUtility::XappendText (stream, "\n<" + XgetElementName())
           && XLink::XupdateXML (stream, flag1, flag2, flag3)
           && XXMLUtility::XappendText (stream, "\n</" + XgetElementName() + ">");
}
