#include "model/drawing/XDrawingImageData.h"
#include "model/controls/image/XControlImageData.h"
#include "model/core/XBaseObject.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XXMLUtility.h"

void XDrawingImageData::XinitialisePicture()
{
    name.clear();
    systemImage = true;
    reload = false;
}

void XDrawingImageData::XcopyTo (XDrawingImageData& target) const
{
    target.name = name;

    // replaceAll: a plain copy of an empty block hands memcpy a null pointer.
    if (&target != this)
        target.data.replaceAll (data.getData(), data.getSize());

    target.systemImage = systemImage;
    target.reload = reload;
}

void XDrawingImageData::XreadAttributes (const juce::XmlElement& element, const juce::String& nameAttribute,
                                         const juce::String& dataAttribute, const juce::String& systemAttribute,
                                         const char* owner)
{
    name = XControlImageData::XbareImageNameFromFile (XAttributeReader::XreadText (element, nameAttribute), owner);
    XControlImageData::XreadBase64 (XAttributeReader::XreadText (element, dataAttribute), data, owner);
    systemImage = XAttributeReader::XreadFlag (element, systemAttribute);
}

bool XDrawingImageData::XwriteAttributes (juce::OutputStream* stream, const juce::String& nameTag,
                                          const juce::String& dataTag, const juce::String& systemTag) const
{
    const auto write = [stream] (const juce::String& tag, const juce::String& value)
    {
        return XXMLUtility::XappendText (stream, tag + value + XBaseObject::C_endQuote);
    };

    return (name.isEmpty() || write (nameTag, XXMLUtility::XconvertTextForXML (name)))
        && (XControlImageData::XisEmbeddedResource (name) || data.isEmpty() || write (dataTag, data.toBase64Encoding()))
        && (! systemImage || write (systemTag, "TRUE"));
}

bool XDrawingImageData::XloadFromFile (const juce::String& fileName, juce::String& message)
{
    return XControlImageData::XreadImageFile (fileName, juce::File::getCurrentWorkingDirectory(), data, message);
}
