#include "model/dsp/modules/XDSPIOModuleComponent.h"

#include "foundation/XLogger.h"
#include "foundation/export/XDxfDocWriter.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/connectivity/XIO.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/identities/parameter/QueltaDSPType.h"

namespace
{
    bool xisHardwarePointType (QueltaIOType type) noexcept
    {
        return type == QueltaIOTypePhysicalAudio || type == QueltaIOTypePhysicalLogic || type == QueltaIOTypePhysicalControl;
    }
}

//==============================================================================
// Object life

void XDSPIOModuleComponent::XobjectInitialize()
{
    physicalInputConnections = 0;
    physicalOutputConnections = 0;
    XDSPCompilableComponent::XobjectInitialize();
}

void XDSPIOModuleComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XDSPCompilableComponent::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XDSPIOModuleComponent*> (target);

    if (copy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPIOModuleComponent::XobjectClone: Invalid object type!");
        return;
    }

    copy->physicalInputConnections = physicalInputConnections;
    copy->physicalOutputConnections = physicalOutputConnections;
}

//==============================================================================
// Properties

bool XDSPIOModuleComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XDSPCompilableComponent::XloadPropertyAttributes (list, flag1, flag2);

    if (dspType == QueltaDSPTypeVirentol)
    {
        list.XremovePropertyData (QueltaPropertyIDNumInputGroups);
        list.XremovePropertyData (QueltaPropertyIDNumOutputGroups);
    }

    return true;
}

//==============================================================================
// Physical IO

bool XDSPIOModuleComponent::XisSignalSourceModule() const
{
    const auto* dsp = XgetDSPModuleDefinition();
    return dsp != nullptr && dsp->signalSource;
}

void XDSPIOModuleComponent::XsetAvailablePhysicalIO (int physicalInputs, int physicalOutputs)
{
    // The counts may come from a discovered device; no module has more channels than this, and
    // the DXF box is sized by them.
    if (XisSignalSourceModule())
        physicalOutputConnections = juce::jlimit (0, C_maxChannels, physicalInputs);
    else
        physicalInputConnections = juce::jlimit (0, C_maxChannels, physicalOutputs);

    sendChangeMessage();
}

//==============================================================================
// Labels

bool XDSPIOModuleComponent::XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* point, XComponent* origin,
                                                                        juce::String& newLabel, juce::String& message)
{
    if (auto* io = dynamic_cast<XIO*> (point);
        io != nullptr && ioType == QueltaIOTypeNetworkAudio && io->direction == QueltaIOBehaviorInput)
        return xcheckDanteOutputLabel (*io, QueltaIOTypeLocalAudio, newLabel, message);

    return XDSPCompilableComponent::XtriggerConnectivityComponentCheckLabelName (propagate, point, origin, newLabel, message);
}

bool XDSPIOModuleComponent::XtriggerConnectivityComponentPostLabelChangeProcessing (bool, XComponent* point, XComponent* origin,
                                                                                   juce::String& newLabel)
{
    auto* io = dynamic_cast<XIO*> (point);

    if (io == nullptr || (io->direction != QueltaIOBehaviorInput && io->direction != QueltaIOBehaviorOutput))
        return true;

    const auto& sameSide = io->direction == QueltaIOBehaviorInput ? inputPoints : outputPoints;

    if (! sameSide.contains (io))
        return true;

    for (const auto* points : { &inputPoints, &outputPoints })
        for (auto* other : *points)
            if (other != nullptr && xisHardwarePointType (other->pointType))
                return true;

    xpassLabelToDevice (*io, ioType, -1, origin, newLabel);
    return true;
}

//==============================================================================
// DXF

bool XDSPIOModuleComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                                unsigned int& handle, unsigned int colour)
{
    XDSPCompilableComponent::XprintDXFAttribute (stream, origin, extent, handle, colour);

    const int rows = juce::jmax (physicalInputConnections, physicalOutputConnections);

    if (rows <= 0 || origin == nullptr)
        return true;

    const int left = origin->x + x;
    const int top = origin->y - y;

    XDxfDocWriter::XwriteString (stream, handle, "Active Physical IO", { left, top - 25 }, width, 6, 5.0f,
                                 QueltaDXFStringAlignmentMiddleCentre, C_activeTextColour);

    // Point rows are 10 apart from 37 below the top; the box backs the first rows.
    XDxfDocWriter::XwriteFillRectangle (stream, handle, { left + 16, top - 35 }, width - 32, rows * 10 - 1, 3,
                                        C_activeBoxColour);

    auto markBacked = [] (juce::OwnedArray<XIO>& points, int backed)
    {
        for (int i = 0; i < juce::jmin (points.size(), backed); ++i)
            if (auto* point = points.getUnchecked (i))
                point->labelColour = C_activeLabelColour;
    };

    markBacked (inputPoints, physicalInputConnections);
    markBacked (outputPoints, physicalOutputConnections);
    return true;
}
