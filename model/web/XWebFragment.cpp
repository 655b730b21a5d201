#include "model/web/XWebFragment.h"
#include "model/core/components/XWebText.h"

namespace XWebFragment
{
    juce::String XentryHead (int& objectIndex)
    {
        const int index = objectIndex++;
        return "G_objectList[" + juce::String (index) + "] =\n{\n";
    }

    juce::String XobjectLine (const juce::String& objectType, juce::uint16 componentID)
    {
        return "objType:" + XWebText::XquoteForScript (objectType) + ", objName:\"X_" + juce::String (componentID) + "\", \n";
    }

    juce::String XelementID (juce::uint16 componentID, const char* suffix)
    {
        return "X_" + juce::String (componentID) + suffix;
    }

    juce::String XopenLine (const char* className, juce::uint16 componentID, const char* suffix)
    {
        return juce::String ("   <div class=\"") + className + "\" id=\"" + XelementID (componentID, suffix) + "\" >\n";
    }

    juce::String XelementLine (const char* className, juce::uint16 componentID, const char* suffix, bool blankBeforeEnd)
    {
        return juce::String ("   <div class=\"") + className + "\" id=\"" + XelementID (componentID, suffix) + "\""
               + (blankBeforeEnd ? " " : "") + "></div>\n";
    }

    juce::String XvalueLines (const char* holderClass, const char* valueClass, juce::uint16 componentID, bool readOnly)
    {
        return juce::String ("   <div class=\"") + holderClass + "\" id=\"" + XelementID (componentID, "_ValueHolder") + "\">\n"
               + "   <input class=\"" + valueClass + "\" id=\"" + XelementID (componentID, "_Value") + "\" type=\"text\" "
               + (readOnly ? "readonly></div>\n" : "></div>\n");
    }

    juce::String XcoverLine (juce::uint16 componentID)
    {
        return "   <div class=\"XControlOff\" id=\"" + XelementID (componentID, "_Off") + "\"></div>\n   </div>\n";
    }
}
