#pragma once

#include "../support/XModelTestSupport.h"
#include "../support/XLogCapture.h"

#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

#include <gtest/gtest.h>

namespace HVTest
{
    /** The definition every object of the web tests holds (the writers only ask for one). */
    inline XObjectDefinition& XwebObjectDefinition()
    {
        static XObjectDefinition definition;
        return definition;
    }

    /** An object made as the factory makes one, with a definition, at x 10, y 40, 120 x 30. */
    template <typename ClassType>
    std::unique_ptr<ClassType> XmakeWebObject (juce::uint16 componentID)
    {
        auto object = std::make_unique<ClassType>();
        object->XobjectInitialize();
        object->definition = &XwebObjectDefinition();
        object->componentID = componentID;
        object->x = 10;
        object->y = 40;
        object->width = 120;
        object->height = 30;
        object->fontSize = 14;
        object->componentColour = "black";
        object->borderColour = "white";
        object->textColour = "lime";
        return object;
    }

    /** An own-DSP identity: device, module name, type 3, module 17, channel 0, aux 0, parameter p. */
    inline XDSPQueltaParameterID* XwebParameter (juce::uint64 device, const juce::String& module = "CPU____0", int p = 5)
    {
        auto* id = new XDSPQueltaParameterID();
        id->XsetModuleDefinitionName (module);
        id->XsetModulePermID (17);
        id->XsetDSPModType (3);
        id->XsetDSPChannelID (0);
        id->XsetDSPAuxID (0);
        id->XsetDSPParamID ((juce::uint8) p);
        id->XsetDevicePhysicalID (device);
        id->XregenerateProxyKey();
        return id;
    }

    /** A DSP parameter definition of raw range min..max, step 1, precision 0, optional names. */
    inline std::unique_ptr<XDSPParameterDefinition> XwebDefinition (int minimum, int maximum, const juce::StringArray& names = {},
                                                                  const juce::String& unit = {})
    {
        auto definition = std::make_unique<XDSPParameterDefinition>();
        definition->minimum = minimum;
        definition->maximum = maximum;
        definition->step = 1;
        definition->unit = unit;
        definition->displayFormat = "%.0f";
        definition->valueNamesOn = ! names.isEmpty();

        for (int n = 0; n < names.size(); ++n)
            definition->valueNames[minimum + n] = names[n];

        return definition;
    }

    /** What an object's fragment writes, with the map, page index and object index given. */
    struct XWebOutput
    {
        std::string html, script;
        bool result = false;
    };

    template <typename ClassType>
    XWebOutput XwriteFragment (ClassType& object, XWebParameterMap& map, int pageIndex, int& objectIndex)
    {
        juce::MemoryOutputStream html, script;
        XWebOutput out;
        out.result = object.XgenerateWebFiles (&html, &script, map, pageIndex, objectIndex);
        out.html = XwrittenBytes (html);
        out.script = XwrittenBytes (script);
        return out;
    }

    template <typename ClassType>
    XWebOutput XwriteFragment (ClassType& object)
    {
        XWebParameterMap map;
        int objectIndex = 0;
        auto out = XwriteFragment (object, map, 0, objectIndex);

        for (XWebParameterMap::Iterator i (map); i.next();)
            delete i.getValue();

        return out;
    }

    /** Runs node on a script file and answers its standard output; empty (test skipped by the
        caller) when node is missing. */
    inline bool XhaveNode()
    {
        return juce::File ("/usr/bin/node").existsAsFile();
    }

    inline juce::String XrunNode (const juce::StringArray& arguments, int& exitCode)
    {
        juce::ChildProcess process;
        juce::StringArray command ("/usr/bin/node");
        command.addArray (arguments);
        exitCode = -1;

        if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return {};

        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        exitCode = (int) process.getExitCode();
        return output;
    }
}
