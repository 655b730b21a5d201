#pragma once

#include "model/definitions/XObjectDefinitionLibrary.h"
#include "model/definitions/XDSPModuleDefinition.h"

/** The DSP module catalogue: one XDSPModuleDefinition per DEFINITION element. */
class XDSPDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XDSPDefinitionLibrary() : XObjectDefinitionLibrary ("XDSPDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XDSPModuleDefinition> (element); }
};

/** The control-logic block catalogue: blocks are XDSPModuleDefinitions with CTL parameters. */
class XCTLDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XCTLDefinitionLibrary() : XObjectDefinitionLibrary ("XCTLDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XDSPModuleDefinition> (element); }
};

/** The AW DSP module catalogue. */
class XAWDSPDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XAWDSPDefinitionLibrary() : XObjectDefinitionLibrary ("XAWDSPDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XAWDSPModuleDefinition> (element); }
};
