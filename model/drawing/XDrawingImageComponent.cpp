#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/controls/image/XControlImageData.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"

const juce::String XDrawingImageComponent::C_imgNameTag { " IMAGE=\"" };
const juce::String XDrawingImageComponent::C_imgDataTag { " IMAGE_DATA=\"" };
const juce::String XDrawingImageComponent::C_imgLocationTag { " SYS=\"" };

//==============================================================================
// Initialisation and cloning

void XDrawingImageComponent::XobjectInitialize()
{
    imageName.clear();
    systemImage = true;
    imageReload = false;
    XExpandableComponent::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
    pasteTargets |= C_panelPasteTargets;
}

void XDrawingImageComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);
    auto* image = dynamic_cast<XDrawingImageComponent*> (target);

    if (image == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDrawingImageComponent::XobjectClone: Invalid object type!");
        return;
    }

    image->imageName = imageName;

    // replaceAll: a plain copy of an empty block hands memcpy a null pointer.
    if (image != this)
        image->imageData.replaceAll (imageData.getData(), imageData.getSize());

    image->systemImage = systemImage;
    image->imageReload = imageReload;
}

bool XDrawingImageComponent::XloadImageDataFromFile (const juce::String& name, juce::String& message)
{
    return XControlImageData::XreadImageFile (name, juce::File::getCurrentWorkingDirectory(), imageData, message);
}

//==============================================================================
// XML

bool XDrawingImageComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XExpandableComponent::XloadXMLAttribute (element))
        return false;

    imageName = XControlImageData::XbareImageNameFromFile (XAttributeReader::XreadText (*element, xnameOf (C_imgNameTag)),
                                                           "XDrawingImageComponent");
    XControlImageData::XreadBase64 (XAttributeReader::XreadText (*element, xnameOf (C_imgDataTag)), imageData,
                                    "XDrawingImageComponent");
    systemImage = XAttributeReader::XreadFlag (*element, xnameOf (C_imgLocationTag));
    return true;
}

bool XDrawingImageComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    const bool writeData = ! XControlImageData::XisEmbeddedResource (imageName) && ! imageData.isEmpty();

    return XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && xwriteText (stream, C_imgNameTag, imageName)
        && (! writeData || xwriteAttribute (stream, C_imgDataTag, imageData.toBase64Encoding()))
        && xwriteFlag (stream, C_imgLocationTag, systemImage);
}

//==============================================================================
// Properties

bool XDrawingImageComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XExpandableComponent::XloadPropertyAttributes (list, flag1, flag2);
    list.XaddPropertyData (XDrawingPropertyRows::C_imageFileName, xrowsReadOnly (flag1, flag2), imageName);
    return true;
}

bool XDrawingImageComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XExpandableComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id != XDrawingPropertyRows::C_imageFileName)
        return false;

    imageName = value.toString();

    if (imageName.isNotEmpty())
    {
        imageReload = true;
    }
    else
    {
        imageData.reset();
        imageReload = false;
    }

    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// DXF

bool XDrawingImageComponent::XprintDXFAttribute (juce::OutputStream*, juce::Point<int>* origin, juce::Point<int>*,
                                                 unsigned int&, unsigned int)
{
    if (origin == nullptr)
        return true;

    XLogger::Xlog (XLogLevelWarning, "XDrawingImageComponent::XprintDXFAttribute: Image entities are not available in DXF drawings");
    return false;
}

//==============================================================================
// Web panels

bool XDrawingImageComponent::XgenerateWebFiles (juce::OutputStream*, juce::OutputStream*,
                                                juce::HashMap<int, juce::HashMap<int, int>*>&, int&, int&)
{
    XLogger::Xlog (XLogLevelWarning, "XDrawingImageComponent::XgenerateWebFiles: Web control panel generation is not available");
    return false;
}
