#include "gui/drawing/XGUIDrawingImageComponent.h"

#include "gui/drawing/XDrawingImageResolver.h"
#include "model/drawing/XDrawingImageComponent.h"

XGUIDrawingImageComponent::XGUIDrawingImageComponent (XComponent* imageModel)
    : XGUIDrawingInactiveComponent (imageModel)
{
    setBufferedToImage (true);
}

void XGUIDrawingImageComponent::xtakeImage (const juce::Image& picture)
{
    image = {};
    image = picture;
    imageWidth = image.isValid() ? image.getWidth() : 0;
    imageHeight = image.isValid() ? image.getHeight() : 0;
}

void XGUIDrawingImageComponent::XobjectInitialize()
{
    XGUIDrawingInactiveComponent::XobjectInitialize();

    if (auto* item = dynamic_cast<XDrawingImageComponent*> (model))
        xtakeImage (XDrawingImageResolver::XinitialPicture (item->image.name, "XGUIDrawingImageComponent"));
}

void XGUIDrawingImageComponent::XobtainDataFromModel()
{
    XGUIDrawingInactiveComponent::XobtainDataFromModel();

    if (auto* item = dynamic_cast<XDrawingImageComponent*> (model))
    {
        const auto picture = XDrawingImageResolver::XresolvePicture (item->image, warned, "XGUIDrawingImageComponent");

        // With even the placeholder missing the item keeps what it had.
        if (picture.isValid())
            xtakeImage (picture);

        repaint();
    }
}

void XGUIDrawingImageComponent::paint (juce::Graphics& g)
{
    XGUIDrawingInactiveComponent::paint (g);

    if (image.isValid())
        g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, image.getWidth(), image.getHeight());
}
