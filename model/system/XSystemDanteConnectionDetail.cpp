#include "model/system/XSystemDanteConnectionDetail.h"
#include "foundation/XLogger.h"

void XSystemDanteConnectionDetailIO::XobjectInitialize()
{
    pendingLinkPosition = -1;
    highlighted = false;
    XSystemIO::XobjectInitialize();
    nonEditable = true;
}

void XSystemDanteConnectionDetailIO::XobjectClone (XBaseObject*, bool)
{
    XLogger::Xlog (XLogLevelError, "XSystemDanteConnectionDetailIO::XobjectClone: Does NOT support object clone for "
                                   "Dante Connection Detail IO!");
}

juce::String XSystemDanteConnectionDetailIO::xaddLinkErrorText() const
{
    return "XSystemDanteConnectionDetailIO::XloadXML: Error Adding Link.";
}

//==============================================================================
void XSystemDanteConnectionDetailLink::XobjectInitialize()
{
    changeState = 0;
    XSystemLink::XobjectInitialize();
    nonEditable = true;
}

void XSystemDanteConnectionDetailLink::XobjectClone (XBaseObject*, bool)
{
    XLogger::Xlog (XLogLevelError, "XSystemDanteConnectionDetailLink::XobjectClone: Does NOT support object clone "
                                   "for Dante Connection Detail Link!");
}

bool XSystemDanteConnectionDetailLink::XupdateXML (juce::OutputStream* stream, bool, bool flag2, bool flag3)
{
    return xupdateCableElement (stream, "DD_LNK", flag2, flag3);
}
