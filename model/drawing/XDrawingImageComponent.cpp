#include "model/drawing/XDrawingImageComponent.h"
#include "foundation/export/XDxfDocWriter.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XLogger.h"

const juce::String XDrawingImageComponent::C_imgNameTag { " IMAGE=\"" };
const juce::String XDrawingImageComponent::C_imgDataTag { " IMAGE_DATA=\"" };
const juce::String XDrawingImageComponent::C_imgLocationTag { " SYS=\"" };

//==============================================================================
// Initialisation and cloning

void XDrawingImageComponent::XobjectInitialize()
{
    image.XinitialisePicture();
    XExpandableComponent::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
    pasteTargets |= C_panelPasteTargets;
}

void XDrawingImageComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);
    auto* item = dynamic_cast<XDrawingImageComponent*> (target);

    if (item == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDrawingImageComponent::XobjectClone: Invalid object type!");
        return;
    }

    image.XcopyTo (item->image);
}

bool XDrawingImageComponent::XloadImageDataFromFile (const juce::String& name, juce::String& message)
{
    return image.XloadFromFile (name, message);
}

//==============================================================================
// XML

bool XDrawingImageComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XExpandableComponent::XloadXMLAttribute (element))
        return false;

    image.XreadAttributes (*element, xnameOf (C_imgNameTag), xnameOf (C_imgDataTag), xnameOf (C_imgLocationTag),
                           "XDrawingImageComponent");
    return true;
}

bool XDrawingImageComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && image.XwriteAttributes (stream, C_imgNameTag, C_imgDataTag, C_imgLocationTag);
}

//==============================================================================
// Properties

bool XDrawingImageComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XExpandableComponent::XloadPropertyAttributes (list, flag1, flag2);
    list.XaddPropertyData (XDrawingPropertyRows::C_imageFileName, xrowsReadOnly (flag1, flag2), image.name);
    return true;
}

bool XDrawingImageComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XExpandableComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id != XDrawingPropertyRows::C_imageFileName)
        return false;

    image.name = value.toString();

    if (image.name.isNotEmpty())
    {
        image.reload = true;
    }
    else
    {
        image.data.reset();
        image.reload = false;
    }

    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// DXF

bool XDrawingImageComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>*,
                                                 unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return true;

    // The side file is named after the picture's file: its bare name with ".png".
    const auto fileName = image.name.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    const auto pictureName = (fileName.containsChar ('.') ? fileName.upToLastOccurrenceOf (".", false, false) : fileName) + ".png";

    // The entry keeps its own copy of the bytes; with none it names the embedded resource.
    auto* entry = XDxfDocWriter::XaddImage (image.data.isEmpty() ? image.name : pictureName, handle);
    entry->XsetData (image.data);

    // A missing picture is logged by the writer and leaves the rest of the drawing as it is.
    XDxfDocWriter::XwriteImage (stream, handle, xdxfCorner (*origin), width, entry);
    return true;
}

