#pragma once

#include "model/definitions/XObjectDefinitionLibrary.h"
#include "model/definitions/XComponentDefinitions.h"

/**
    The libraries of containers, controls, editors, IO points, links, wall panels and system
    components. Each creates its one definition class per DEFINITION element; the manager holds
    one of each, and three control libraries (panel controls, 3rd-party controls, Lua driver
    controls).
*/

class XContainerDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XContainerDefinitionLibrary() : XObjectDefinitionLibrary ("XContainerDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XContainerDefinition> (element); }
};

class XControlDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XControlDefinitionLibrary() : XObjectDefinitionLibrary ("XControlDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XControlDefinition> (element); }
};

class XEditorDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XEditorDefinitionLibrary() : XObjectDefinitionLibrary ("XEditorDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XEditorDefinition> (element); }
};

class XIODefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XIODefinitionLibrary() : XObjectDefinitionLibrary ("XIODefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XIODefinition> (element); }
};

class XLinkDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XLinkDefinitionLibrary() : XObjectDefinitionLibrary ("XLinkDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XLinkDefinition> (element); }
};

class XMiniPanelDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XMiniPanelDefinitionLibrary() : XObjectDefinitionLibrary ("XMiniPanelDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XMiniPanelDefinition> (element); }
};

class XSystemComponentDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XSystemComponentDefinitionLibrary() : XObjectDefinitionLibrary ("XSystemComponentDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XSystemComponentDefinition> (element); }
};
