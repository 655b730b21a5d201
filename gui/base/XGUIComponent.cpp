#include "gui/base/XGUIComponent.h"

#include "foundation/XLogger.h"
#include "gui/base/XGUIConstant.h"

XGUIComponent::XGUIComponent (XComponent* modelToShow)
    : model (modelToShow)
{
    if (model != nullptr)
    {
        model->XaddComponentDestroyedListener (this);
        model->addChangeListener (this);
    }
}

XGUIComponent::~XGUIComponent()
{
    if (model != nullptr)
    {
        model->XremoveComponentDestroyedListener (this);
        model->removeChangeListener (this);
        model = nullptr;
    }
}

//==============================================================================
void XGUIComponent::XobjectInitialize()
{
    operatingMode = QueltaGUIOperatingModeEdit;
    dragAndDrop = true;
    cachedContainer = nullptr;
    selected = false;
    presetHighlighted = false;
    thirdPartyControlHighlighted = false;

    if (model != nullptr)
        componentID = model->componentID;

    XBaseObject::XobjectInitialize();
}

void XGUIComponent::XobjectClone (XBaseObject*, bool)
{
    XLogger::Xlog (XLogLevelError, "XGUIComponent::XobjectClone: Does NOT support object clone for GUI Component!");
}

bool XGUIComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    return model == nullptr || model->XloadPropertyAttributes (list, flag1, flag2);
}

bool XGUIComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    return model != nullptr && model->XupdatePropertyAttributes (id, value);
}

int XGUIComponent::XcountSelectedInDisplay()
{
    juce::Array<XBaseObject*> chosen;
    XnotifyListeners ([&chosen] (XGUIComponentListener& l) { l.XguiComponentParentSelectedComponentRequestHandler (chosen); });
    return chosen.size();
}

//==============================================================================
void XGUIComponent::XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool dragAndDropSupported)
{
    operatingMode = mode;
    dragAndDrop = dragAndDropSupported;
}

void XGUIComponent::XsetSelectState (bool state)                    { selected = state; }
void XGUIComponent::XsetPresetHighlightState (bool state)           { presetHighlighted = state; }
void XGUIComponent::Xset3rdPartyControlHighlightState (bool state)  { thirdPartyControlHighlighted = state; }

bool XGUIComponent::XcheckMultipleSelect (int, int, int, int, bool)  { return false; }
void XGUIComponent::XdragMoveResize (int, int, int, int, bool)        {}
void XGUIComponent::XperformThumbAction (QueltaThumbType, QueltaThumbAction, double, double, int) {}

bool XGUIComponent::XpreparePopup (juce::PopupMenu*)                  { return false; }

void XGUIComponent::XperformPopupAction (int id)
{
    if (id == 0)
        return;

    XLogger::Xlog (XLogLevelError, "XGUIComponent->XperformPopupAction : Invalid Popup menu action ID=" + juce::String (id));
}

//==============================================================================
void XGUIComponent::XcomponentDestroyedHandler (XComponent* component)
{
    if (component != nullptr && component == model)
        model = nullptr;
}

void XGUIComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    XobtainDataFromModel();
    XrefreshGUIObject();
}

//==============================================================================
void XGUIComponent::XaddGUIComponentListener (XGUIComponentListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void XGUIComponent::XremoveGUIComponentListener (XGUIComponentListener* listener)
{
    listeners.remove (listener);
}

void XGUIComponent::xlogNullModel (const char* className, const char* operation)
{
    XLogger::Xlog (XLogLevelError, juce::String (className) + "->" + operation + " : Null data model");
}

void XGUIComponent::xloadIcon (const juce::String& resourceName)
{
    const auto image = XGUIConstant::XloadResourceImage (resourceName);

    if (image.isValid())
    {
        iconImage = image;
        iconWidth = image.getWidth();
        iconHeight = image.getHeight();
    }
}
