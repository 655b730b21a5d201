#pragma once

#include "model/dsp/points/XCompilableIO.h"

/** The audio, logic and control points of DSP modules ("LA_", "LL_", "LC_" elements). */
class XLocalAudioIO : public XCompilableIO
{
public:
    XLocalAudioIO() : XCompilableIO (QueltaIOTypeLocalAudio) {}
protected:
    const char* xgetClassName() const override   { return "XLocalAudioIO"; }
};

class XLocalLogicIO : public XCompilableIO
{
public:
    XLocalLogicIO() : XCompilableIO (QueltaIOTypeLocalLogic) {}
protected:
    const char* xgetClassName() const override   { return "XLocalLogicIO"; }
};

class XLocalControlIO : public XCompilableIO
{
public:
    XLocalControlIO() : XCompilableIO (QueltaIOTypeLocalControl) {}
protected:
    const char* xgetClassName() const override   { return "XLocalControlIO"; }
};
