#pragma once

#include "model/definitions/XObjectDefinitionLibrary.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/definitions/XVirentolDeviceDefinition.h"

/**
    The device model library: besides the ID and name maps it files each model it keeps under
    its 16-bit model ID (the first model of an ID stays; a later one is logged). The index is
    not owning and is emptied with the library.
*/
class XDeviceModelDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XDeviceModelDefinitionLibrary() : XObjectDefinitionLibrary ("XDeviceModelDefinitionLibrary") {}

    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XDeviceModelDefinition> (element); }

    /** The base add; a model the library keeps is then filed under its model ID. A definition
        the library refuses (duplicate ID) never enters the model-ID index. */
    bool xaddDefinition (XObjectDefinition* definition) override;
    void xremoveDefinition (XObjectDefinition* definition) override;
    void XcleanupLibraries() override;

    /** The model filed under that model ID, or null. Logs nothing. */
    XDeviceModelDefinition* XgetModelDefinition (juce::uint16 modelID) const  { return modelIndex[modelID]; }

private:
    juce::HashMap<juce::uint16, XDeviceModelDefinition*> modelIndex;
};

class XDeviceProcessorDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XDeviceProcessorDefinitionLibrary() : XObjectDefinitionLibrary ("XDeviceProcessorDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XDeviceProcessorDefinition> (element); }
};

class XIOBoardDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XIOBoardDefinitionLibrary() : XObjectDefinitionLibrary ("XIOBoardDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XIOBoardDefinition> (element); }
};

class XVirentolDeviceDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XVirentolDeviceDefinitionLibrary() : XObjectDefinitionLibrary ("XVirentolDeviceDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XVirentolDeviceDefinition> (element); }
};

/** The Devozi-family and other makers' devices (both resources load into this one library). */
class XDevoziDeviceDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XDevoziDeviceDefinitionLibrary() : XObjectDefinitionLibrary ("XDevoziDeviceDefinitionLibrary") {}
    bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XDevoziDeviceDefinition> (element); }

    // Installing Lua drivers as device models; defined with the Lua driver installation.
    void XreloadComponentDefinition (juce::XmlElement* element);
    bool XreInstallLuaDriverDeviceXML (const juce::String& path);
};
