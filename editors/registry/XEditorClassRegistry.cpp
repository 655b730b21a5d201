#include "editors/registry/XEditorClassRegistry.h"

#include "editors/project/XProjectEditor.h"
#include "model/core/XObjectFactory.h"

namespace
{
    /** Editors are built on the container the factory passes as creation data. */
    template <typename EditorType>
    XBaseObject* xconstructEditor (const void* data)
    {
        return new EditorType (static_cast<XBaseContainer*> (const_cast<void*> (data)));
    }
}

void XregisterEditorClasses()
{
    XObjectFactory::XregisterClass ("XProjectEditor", xconstructEditor<XProjectEditor>);
}
