#pragma once

#include "model/dsp/points/XCompilableIO.h"

/** The logic, numeric and byte-stream points of control-logic blocks ("CL_", "CN_", "CB_"). */
class XCtlLogicIO : public XCompilableIO
{
public:
    XCtlLogicIO() : XCompilableIO (QueltaIOTypeControllerLogic) {}
protected:
    const char* xgetClassName() const override   { return "XCtlLogicIO"; }
};

class XCtlNumericIO : public XCompilableIO
{
public:
    XCtlNumericIO() : XCompilableIO (QueltaIOTypeControllerNumeric) {}
protected:
    const char* xgetClassName() const override   { return "XCtlNumericIO"; }
};

class XCtlByteStreamIO : public XCompilableIO
{
public:
    XCtlByteStreamIO() : XCompilableIO (QueltaIOTypeControllerByteStream) {}
protected:
    const char* xgetClassName() const override   { return "XCtlByteStreamIO"; }
};
