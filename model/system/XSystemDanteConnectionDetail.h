#pragma once

#include "model/system/XSystemPorts.h"
#include "model/system/XSystemLink.h"

/**
    A transmit or receive channel of a Dante device in the Dante view. It mirrors the device's
    state: it cannot be edited or copied (a clone logs and changes nothing) and carries the
    run-time marks the view paints: highlighted, and the position of a requested subscription's
    stub (-1: none). Whoever changes a mark sends the port's change message.

    Message thread only.
*/
class XSystemDanteConnectionDetailIO : public XSystemIO
{
public:
    XSystemDanteConnectionDetailIO() : XSystemIO (XSystemPortKinds::danteDetail) {}

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool withLinks) override;

    bool highlighted = false;
    int pendingLinkPosition = -1;

protected:
    juce::String xaddLinkErrorText() const override;
};

/**
    A subscription of the Dante view, from a transmit channel to a receive channel. Not
    editable nor copyable; its change state is 1 while the user's removal waits for the
    device's answer, else 0.

    Message thread only.
*/
class XSystemDanteConnectionDetailLink : public XSystemLink
{
public:
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    int changeState = 0;
};
