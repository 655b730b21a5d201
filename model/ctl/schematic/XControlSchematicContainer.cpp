#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/schematic/XCTLBlockGraph.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"

const juce::String XControlSchematicContainer::C_elementName { "CTL_SCHEMATIC" };
const juce::String XControlSchematicContainer::C_maxIOBufferTag { " MAX_IO_BUF=\"" };
const juce::String XControlSchematicContainer::C_installedDriversTag { " INSTALLED_DRIVERS=\"" };
const juce::String XControlSchematicContainer::C_allowedXMLNode[1] { "COMPONENT" };

//==============================================================================
// Object life

XControlSchematicContainer::XControlSchematicContainer()
{
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
    containerKind = C_containerKind;
    autoGrow = true;
}

XControlSchematicContainer::~XControlSchematicContainer()
{
    installedDrivers.clear();
}

bool XControlSchematicContainer::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                                      juce::Array<XBaseObject*>& editors)
{
    // The editor layer registers the editor class; without it there is nothing to open.
    auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) C_editorObjectID, parent, static_cast<XBaseContainer*> (this));

    if (editor == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlSchematicContainer::XcreateObjectEditor: the control-logic editor is not available");
        return false;
    }

    editors.add (editor);
    panelType = (QueltaEditingPanelType) 4;
    return true;
}

bool XControlSchematicContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & XSizableComponent::C_pasteTargetControlSchematic) != 0;
}

//==============================================================================
// Children

void XControlSchematicContainer::XaddChild (XBaseObject* child)
{
    if (auto* block = dynamic_cast<XCTLCompilableComponent*> (child))
        block->dspType = 1;

    const auto oldWidth = containerWidth;
    const auto oldHeight = containerHeight;

    XDocumentContainer::XaddChild (child);

    // The document fits its children but never gets smaller than it was.
    if (! loading && (containerWidth < oldWidth || containerHeight < oldHeight))
        XsetContainerSize (juce::jmax (oldWidth, containerWidth), juce::jmax (oldHeight, containerHeight));
}

void XControlSchematicContainer::xfitToAddedChildren()
{
    const auto oldWidth = containerWidth;
    const auto oldHeight = containerHeight;

    XDocumentContainer::xfitToAddedChildren();

    if (containerWidth < oldWidth || containerHeight < oldHeight)
        XsetContainerSize (juce::jmax (oldWidth, containerWidth), juce::jmax (oldHeight, containerHeight));
}

void XControlSchematicContainer::XremoveChild (XBaseObject* child)
{
    XUndoableContainer::XremoveChild (child);
}

//==============================================================================
// XML

bool XControlSchematicContainer::XloadXMLAttribute (juce::XmlElement* element)
{
    XDocumentContainer::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    maxIOBuffer = XUtility::XparseInt (element->getStringAttribute ("MAX_IO_BUF"));
    installedDrivers.clear();

    const auto text = element->getStringAttribute ("INSTALLED_DRIVERS");

    if (text.isNotEmpty())
    {
        juce::StringArray tokens;
        tokens.addTokens (text, " \n\r\t", {});
        tokens.removeEmptyStrings();

        for (const auto& token : tokens)
            installedDrivers.add (XUtility::XparseInt (token));
    }

    return true;
}

bool XControlSchematicContainer::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! (XDocumentContainer::XupdateXMLAttribute (stream, flag1, flag2)
           && XXMLUtility::XappendText (stream, C_maxIOBufferTag + juce::String (maxIOBuffer) + C_endQuote)))
        return false;

    if (installedDrivers.isEmpty())
        return true;

    juce::StringArray ids;

    for (auto id : installedDrivers)
        ids.add (juce::String ((juce::uint32) id));

    return XXMLUtility::XappendText (stream, C_installedDriversTag + ids.joinIntoString (" ") + C_endQuote);
}

bool XControlSchematicContainer::XloadXML (juce::XmlElement* element)
{
    // The document's load suspends undo recording for the attributes and the children and
    // resumes it on every exit. Its closing fit to the children must not shrink the size the
    // file holds, or a saved schematic would not read back as it was.
    const bool result = XDocumentContainer::XloadXML (element);

    if (element != nullptr)
    {
        const auto width = XUtility::XparseInt (element->getStringAttribute ("CONTAINER_WIDTH"));
        const auto height = XUtility::XparseInt (element->getStringAttribute ("CONTAINER_HEIGHT"));

        if (containerWidth < width || containerHeight < height)
            XsetContainerSize (juce::jmax (width, containerWidth), juce::jmax (height, containerHeight));
    }

    return result;
}

bool XControlSchematicContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XDocumentContainer::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}
