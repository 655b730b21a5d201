#pragma once

#include "model/dsp/points/XCompilableLink.h"

/** The wires between the points of control-logic blocks. */
class XCtlLogicLink : public XCompilableLink { public: XCtlLogicLink() : XCompilableLink ("CL_LNK") {} };
class XCtlNumericLink : public XCompilableLink { public: XCtlNumericLink() : XCompilableLink ("CN_LNK") {} };
class XCtlByteStreamLink : public XCompilableLink { public: XCtlByteStreamLink() : XCompilableLink ("CB_LNK") {} };
