// Control-panel documents as a project or a driver file holds them: every panel kind, the CAN
// controller, the web server and the Lua driver document, each loaded from the element that
// names it and written out again. Loads may fail, but never crash, hang or allocate without
// bound (image data, bus IDs, names and display orders come from the file).

#include "foundation/XUserDefinitionFile.h"
#include "model/core/XBaseObject.h"
#include "support/XFuzzSupport.h"

#include <cstdint>
#include <memory>

namespace
{
    struct Kind { const char* element; int objectType; };

    const Kind C_kinds[] {
        { "PC_PANEL", 130003 },       { "MINI_PANEL", 130004 },     { "TOUCH_PANEL", 130009 },
        { "WEB_PANEL", 130015 },      { "LUA_PANEL", 130027 },      { "MURVEL_PANEL", 130023 },
        { "DEVOZI_PANEL", 130020 },   { "EXPANABLE_PANEL", 130021 }, { "CAN_PANEL", 130024 },
        { "CAN_CONTROLLER", 130025 }, { "WEB_SERVER", 130014 },
    };

    void xloadAndWrite (int objectType, juce::XmlElement* element)
    {
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) objectType, nullptr, nullptr));

        if (object != nullptr && object->XloadXML (element))
        {
            juce::MemoryOutputStream out;
            object->XupdateXML (&out, true, false, false);
        }
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    HVFuzz::XprepareModel (false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    XUserDefinitionFile::Problem problem {};
    juce::String parserError;
    auto root = XUserDefinitionFile::XparseData (data, size, problem, parserError);

    if (root == nullptr)
        return 0;

    // The root encloses a driver's fragment; its children are panels or their containers.
    xloadAndWrite (130026, root.get());

    int visited = 0;

    for (auto* child : root->getChildIterator())
    {
        if (++visited > 16)
            break;

        for (const auto& kind : C_kinds)
            if (child->getTagName().equalsIgnoreCase (kind.element))
                xloadAndWrite (kind.objectType, child);
    }

    return 0;
}
