#pragma once

#include "model/definitions/XConnectivityObjectDefinition.h"

/**
    The small definition classes of containers, control-panel controls, editors, IO points,
    links, wall panels and system-drawing items. Each library of XComponentDefinitionLibraries
    creates one of them per DEFINITION element; components find them by their own object-type
    ID when they initialise.
*/

/** A container (project, panels, schematics, lists). Its IO model stays empty in the catalogue. */
class XContainerDefinition : public XConnectivityObjectDefinition
{
};

/** A control-panel control or drawing element. */
class XControlDefinition : public XDragableDefinition
{
public:
    /** The base attributes, then "TEMPLATE" and "DEVOZI_ONLY". */
    unsigned int XloadXML (juce::XmlElement* element) override;

    juce::String templateName;  ///< "TEMPLATE": the control's template; interpreted elsewhere
    bool devoziOnly = false;    ///< "DEVOZI_ONLY": only panels that take Devozi control elements accept it
};

/** An editor kind. Only the root fields are read. */
class XEditorDefinition : public XObjectDefinition
{
};

/** An IO point kind (280000 + point type, and four older kinds). Only the root fields are read. */
class XIODefinition : public XObjectDefinition
{
};

/** A link kind. Only the root fields are read. */
class XLinkDefinition : public XObjectDefinition
{
};

/** A wall panel with its size. */
class XMiniPanelDefinition : public XConnectivityObjectDefinition
{
public:
    /** The connectivity attributes, then "WIDTH" and "HEIGHT". */
    unsigned int XloadXML (juce::XmlElement* element) override;

    int width = 0;   ///< "WIDTH"
    int height = 0;  ///< "HEIGHT"
};

/** An item of the system drawing: generic equipment, equipment models, drawing shapes. */
class XSystemComponentDefinition : public XConnectivityObjectDefinition
{
};
