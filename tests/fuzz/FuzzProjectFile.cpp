// Project files ("*.pjxml") as the console opens them: the header check, then the load into a
// new project with the embedded catalogue and every model class in place; a loaded project is
// written out again.

#include "model/project/XProjectContainer.h"
#include "support/XFuzzSupport.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    HVFuzz::XprepareModel (true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = HVFuzz::XprepareDataFolder().getChildFile ("fuzz.pjxml");
    HVFuzz::XwriteInput (file, data, size);

    juce::String message;
    XProjectContainer::XcheckProjectFileHeader (file, true, message);

    std::unique_ptr<XProjectContainer> project (
        dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

    if (project != nullptr && project->XloadProjectXML (file.getFullPathName()))
    {
        juce::MemoryOutputStream out;
        project->XupdateXML (&out, true, false, false);
    }

    return 0;
}
