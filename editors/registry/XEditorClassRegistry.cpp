#include "editors/registry/XEditorClassRegistry.h"

#include "editors/lua/XLuaDriverEditor.h"
#include "editors/lua/XLuaDriverScriptEditor.h"
#include "editors/panel/XControlDisplay.h"
#include "editors/panel/XControlPanelEditor.h"
#include "editors/processor/XProcessorControlPanelEditorK7.h"
#include "editors/project/XProjectEditor.h"
#include "editors/schematic/XControlSchematicEditor.h"
#include "editors/schematic/XSchematicEditor.h"
#include "editors/tables/XSchedulerEditor.h"
#include "editors/tables/XSM3rdPartyControlEditor.h"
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
    XObjectFactory::XregisterClass ("XSchematicEditor", xconstructEditor<XSchematicEditor>);
    XObjectFactory::XregisterClass ("XControlSchematicEditor", xconstructEditor<XControlSchematicEditor>);
    XObjectFactory::XregisterClass ("XControlPanelEditor", xconstructEditor<XControlPanelEditor>);
    XObjectFactory::XregisterClass ("MurvelControlPanelEditor", xconstructEditor<MurvelControlPanelEditor>);
    XObjectFactory::XregisterClass ("XMiniControlPanelEditor", xconstructEditor<XMiniControlPanelEditor>);
    XObjectFactory::XregisterClass ("XControlDisplay", xconstructEditor<XControlDisplay>);
    XObjectFactory::XregisterClass ("XProcessorControlPanelEditorK7", xconstructEditor<XProcessorControlPanelEditorK7>);
    XObjectFactory::XregisterClass ("XSM3rdPartyControlEditor", xconstructEditor<XSM3rdPartyControlEditor>);
    XObjectFactory::XregisterClass ("XSchedulerEditor", xconstructEditor<XSchedulerEditor>);
    XObjectFactory::XregisterClass ("XLuaDriverEditor", xconstructEditor<XLuaDriverEditor>);
    XObjectFactory::XregisterClass ("XLuaDriverScriptEditor", xconstructEditor<XLuaDriverScriptEditor>);
}
