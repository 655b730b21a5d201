#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/core/connectivity/XLink.h"
#include "model/dsp/points/XCompilableLink.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"
#include "foundation/XFastCast.h"

const juce::String XCTLCompilableComponent::C_dynamicIDTag { " DYNAMIC_ID=\"" };

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }
}

//==============================================================================
// Object life

void XCTLCompilableComponent::XobjectInitialize()
{
    inputBuffers.fill (0);
    outputBuffers.fill (0);
    dynamicID = 0;
    XCTLModuleComponent::XobjectInitialize();
    moduleDefinition = XgetDSPModuleDefinition();
}

void XCTLCompilableComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XCTLModuleComponent::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XCTLCompilableComponent*> (target);

    if (copy == nullptr)
    {
        xlogError ("XCTLCompilableComponent::XobjectClone: Invalid object type!");
        return;
    }

    const auto count = juce::jmin (C_maxRecordedBuffers, juce::jmax (numInPoints, numOutPoints));

    for (int i = 0; i < count; ++i)
    {
        copy->inputBuffers[(size_t) i] = inputBuffers[(size_t) i];
        copy->outputBuffers[(size_t) i] = outputBuffers[(size_t) i];
    }
}

int XCTLCompilableComponent::XgetRecordedInputCount() const noexcept
{
    return juce::jlimit (0, C_maxRecordedBuffers, juce::jmin (numInPoints, inputPoints.size()));
}

int XCTLCompilableComponent::XgetRecordedOutputCount() const noexcept
{
    return juce::jlimit (0, C_maxRecordedBuffers, juce::jmin (numOutPoints, outputPoints.size()));
}

//==============================================================================
// XML

bool XCTLCompilableComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XCTLModuleComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    dynamicID = (juce::uint16) XUtility::XparseInt (element->getStringAttribute ("DYNAMIC_ID"));

    // The point counts were read just before; the buffers beyond them (and beyond 64) stay 0.
    const auto inputs = juce::jlimit (0, C_maxRecordedBuffers, numInPoints);
    const auto outputs = juce::jlimit (0, C_maxRecordedBuffers, numOutPoints);

    for (int i = 0; i < C_maxRecordedBuffers; ++i)
    {
        inputBuffers[(size_t) i] = i < inputs ? XUtility::XparseInt (element->getStringAttribute ("IN_BUF_" + juce::String (i))) : 0;
        outputBuffers[(size_t) i] = i < outputs ? XUtility::XparseInt (element->getStringAttribute ("OUT_BUF_" + juce::String (i))) : 0;
    }

    return true;
}

bool XCTLCompilableComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! (XCTLModuleComponent::XupdateXMLAttribute (stream, flag1, flag2)
           && XXMLUtility::XappendText (stream, C_dynamicIDTag + juce::String ((juce::uint32) dynamicID) + C_endQuote)))
        return false;

    for (int i = 0; i < juce::jmin (numInPoints, C_maxRecordedBuffers); ++i)
        if (inputBuffers[(size_t) i] != 0
            && ! XXMLUtility::XappendText (stream, " IN_BUF_" + juce::String (i) + "=\"" + juce::String (inputBuffers[(size_t) i]) + C_endQuote))
            return false;

    for (int i = 0; i < juce::jmin (numOutPoints, C_maxRecordedBuffers); ++i)
        if (outputBuffers[(size_t) i] != 0
            && ! XXMLUtility::XappendText (stream, " OUT_BUF_" + juce::String (i) + "=\"" + juce::String (outputBuffers[(size_t) i]) + C_endQuote))
            return false;

    return true;
}

//==============================================================================
// Definition answers

bool XCTLCompilableComponent::XisSource()
{
    return moduleDefinition != nullptr && moduleDefinition->signalSource;
}

bool XCTLCompilableComponent::XisOutput()
{
    return moduleDefinition != nullptr && moduleDefinition->signalOutput;
}

//==============================================================================
// IO buffers

bool XCTLCompilableComponent::xisControlLogicType (QueltaIOType type) noexcept
{
    return type == QueltaIOTypeControllerLogic || type == QueltaIOTypeControllerNumeric
        || type == QueltaIOTypeControllerByteStream;
}

juce::uint16 XCTLCompilableComponent::XgetNextIOBuffer (QueltaIOType type, juce::uint16&, juce::uint16& logicMax)
{
    if (! xisControlLogicType (type))
    {
        xlogError ("XCTLCompilableComponent::XgetNextIOBuffer: Invalid point type!");
        return 0;
    }

    auto* allocator = C_logicIOBufferSequencePtr;

    if (allocator == nullptr)
    {
        xlogError ("XCTLCompilableComponent::XgetNextIOBuffer: No compile is running");
        return 0;
    }

    const auto id = allocator->XgetNextIOBufferID();

    if (id == XIOBufferIDAllocator::C_noID)
    {
        logicMax = id;
        return id;
    }

    logicMax = juce::jmax (logicMax, id);
    return id;
}

void XCTLCompilableComponent::XreleaseIOBuffer (QueltaIOType type, juce::uint16)
{
    // Control-logic buffers are never given back: every connected output keeps its own.
    if (! xisControlLogicType (type))
        xlogError ("XCTLCompilableComponent::XreleaseIOBuffer: Invalid point type!");
}

void XCTLCompilableComponent::XreleaseAllInputPointIOBuffers()
{
    // The shared walk goes on through every block whose outputs still wait for a reader, which
    // made a wide schematic quadratic; its only effect beyond the direct sources is on these
    // flags, which a block placed earlier already holds.
    const auto releaseReadOutputs = [] (XCompilableComponent& block)
    {
        block.outputsReleased = true;

        for (int i = 0; i < xwalkLimit (block.numOutPoints, block.outputPoints); ++i)
        {
            auto* point = XfastCast<XCompilableIO> (block.outputPoints.getUnchecked (i));

            if (point == nullptr || ! point->connected || point->released)
                continue;

            if (point->direction != QueltaIOBehaviorOutput || point->XisAllOutputLinkReleased())
                point->released = true;
            else
                block.outputsReleased = false;
        }
    };

    if (outputsReleased)
        return;

    releaseReadOutputs (*this);

    // A feedback block's inputs are read by its sink half at the end of the pass.
    if (XisFeedback())
        return;

    for (int i = 0; i < xwalkLimit (numInPoints, inputPoints); ++i)
    {
        auto* point = XfastCast<XCompilableIO> (inputPoints.getUnchecked (i));

        if (point == nullptr || ! point->connected)
            continue;

        point->released = true;

        if (point->direction != QueltaIOBehaviorInput)
            continue;

        auto* compilableLink = XfastCast<XCompilableLink> (point->inputLink);
        XLink* link = compilableLink != nullptr ? compilableLink : XfastCast<XLink> (point->inputLink);

        if (link == nullptr)
            continue;

        if (compilableLink != nullptr)
            compilableLink->consumed = true;

        if (auto* source = XfastCast<XCompilableComponent> (link->sourceComponent); source != nullptr && ! source->outputsReleased)
            releaseReadOutputs (*source);
    }
}

juce::uint16 XCTLCompilableComponent::XgetEmptyInputIOBuffer (QueltaIOType type, juce::uint16&, juce::uint16& logicMax)
{
    if (! xisControlLogicType (type) || C_logicIOBufferSequencePtr == nullptr)
    {
        xlogError ("XCTLCompilableComponent::XgetEmptyInputIOBuffer: Invalid point type!");
        return 0;
    }

    const auto id = C_logicIOBufferSequencePtr->XgetEmptyInputIOBufferID();
    logicMax = juce::jmax (logicMax, id);
    return id;
}

juce::uint16 XCTLCompilableComponent::XgetEmptyOutputIOBuffer (QueltaIOType type, juce::uint16&, juce::uint16& logicMax)
{
    if (! xisControlLogicType (type) || C_logicIOBufferSequencePtr == nullptr)
    {
        xlogError ("XCTLCompilableComponent::XgetEmptyOutputIOBuffer: Invalid point type!");
        return 0;
    }

    const auto id = C_logicIOBufferSequencePtr->XgetEmptyOutputIOBufferID();
    logicMax = juce::jmax (logicMax, id);
    return id;
}

//==============================================================================
// Run-time contract

bool XCTLCompilableComponent::XneedToProcessModule (bool* updatedFlags)
{
    if (XisUpdatePending())
        return true;

    if (updatedFlags == nullptr)
        return false;

    for (int i = 0; i < XgetRecordedInputCount(); ++i)
    {
        const auto id = inputBuffers[(size_t) i];

        if (juce::isPositiveAndBelow (id, 0x10000) && updatedFlags[id])
            return true;
    }

    return false;
}
