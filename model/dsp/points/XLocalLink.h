#pragma once

#include "model/dsp/points/XCompilableLink.h"

/** The wires between the audio, logic and control points of DSP modules (and hardware points). */
class XLocalAudioLink : public XCompilableLink { public: XLocalAudioLink() : XCompilableLink ("LA_LNK") {} };
class XLocalLogicLink : public XCompilableLink { public: XLocalLogicLink() : XCompilableLink ("LL_LNK") {} };
class XLocalControlLink : public XCompilableLink { public: XLocalControlLink() : XCompilableLink ("LC_LNK") {} };
