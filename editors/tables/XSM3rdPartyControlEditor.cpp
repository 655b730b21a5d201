#include "editors/tables/XSM3rdPartyControlEditor.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/table/XButtonTableComponent.h"
#include "foundation/widgets/table/XTextEditorTableComponent.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/XGUIControlComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/core/components/XDragableComponent.h"
#include "model/definitions/XComponentDefinitions.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectThirdPartyControlContainer.h"

namespace
{
    constexpr int C_infoMessage = 269;
    constexpr int C_sortByDeviceLabel = 711;
    constexpr int C_notAvailableLabel = 551;
    constexpr int C_deleteLabel = 89;
    constexpr int C_emptyNameMessage = 90;
    constexpr int C_invalidCharMessage = 154;
    constexpr int C_tooLongMessage = 280;
    constexpr int C_removeQuestionMessage = 185;
    constexpr int C_proceedMessage = 36;
    constexpr int C_notFoundMessage = 272;
    constexpr int C_unsupportedMessage = 226;
    constexpr int C_notAddedMessage = 227;
    constexpr int C_entryObjectType = 78105;

    const juce::String C_listItemLead = "\n\n    - ";
}

//==============================================================================
// Table

XSM3rdPartyControlTable::XSM3rdPartyControlTable()
    : XEditorEntryTable (C_width, 80, C_sortByDeviceLabel)
{
    infoLabel.setText (XLiteral::XgetText (C_infoMessage), juce::dontSendNotification);

    const struct { int label, width, minimum, maximum; } columns[] =
    {
        { 506, 40, 20, -1 }, { 484, 170, 40, -1 }, { 546, 150, 40, -1 }, { 547, 150, 40, -1 }, { 548, 60, 40, -1 },
        { 549, 60, 40, -1 }, { 550, 60, 40, -1 }, { 705, 100, 40, -1 }, { 706, 100, 40, -1 }, { 89, 40, 40, 40 }
    };

    for (int i = 0; i < (int) std::size (columns); ++i)
        xaddColumn (XLabelText::XgetText (columns[i].label), i + 1, columns[i].width, columns[i].minimum, columns[i].maximum);
}

void XSM3rdPartyControlTable::xfillFrom (XProjectThirdPartyControlContainer& container,
                                         juce::Array<XProjectThirdPartyControlComponent*>& rowsOut, bool byName)
{
    container.Xfill3rdPartyControlList (rowsOut, byName);
}

juce::String XSM3rdPartyControlTable::XgetCellText (int rowNumber, int column) const
{
    auto* entry = xrow (rowNumber);

    if (entry == nullptr || project == nullptr)
        return {};

    auto& parameter = entry->parameter;
    const auto device = parameter.XgetDeviceProjectPermID();
    const auto module = parameter.XgetModulePermID();
    const auto number = parameter.XgetDSPParamID();

    auto range = [&] (bool raw)
    {
        double minimum = 0, maximum = 0;
        int rawMinimum = 0, rawMaximum = 0;
        juce::String unit;
        project->XgetProjectDeviceModuleParamRange (device, module, number, minimum, maximum, rawMinimum, rawMaximum, unit);

        return raw ? juce::String (rawMinimum) + " : " + juce::String (rawMaximum)
                   : juce::String (minimum) + unit + " : " + juce::String (maximum) + unit;
    };

    switch (column)
    {
        case 1: return juce::String (rowNumber + 1);
        case 2: return entry->name;
        case 3: return project->XgetChildComponentName (device);
        case 4: return project->XgetProjectDeviceModuleName (device, module);
        case 5: return parameter.XgetDSPChannelID() == 255 ? XLabelText::XgetText (C_notAvailableLabel)
                                                          : juce::String ((int) parameter.XgetDSPChannelID() + 1);
        case 6: return juce::String ((int) parameter.XgetDSPAuxID() + 1);
        case 7: return project->XgetProjectDeviceModuleParamName (device, module, number);
        case 8: return range (false);
        case 9: return range (true);
        default: return {};
    }
}

void XSM3rdPartyControlTable::paintCell (juce::Graphics& g, int rowNumber, int column, int width, int height, bool)
{
    XpaintCellLines (g, width, height);

    if (project == nullptr || xrow (rowNumber) == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSM3rdPartyControlTable::paintCell: Invalid row number");
        return;
    }

    if (column == C_deleteColumn)
        return;

    g.drawText (XgetCellText (rowNumber, column), 2, 0, width - 4, height,
                column == 1 ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

juce::Component* XSM3rdPartyControlTable::refreshComponentForCell (int rowNumber, int column, bool, juce::Component* existing)
{
    auto* entry = xrow (rowNumber);

    if (entry == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSM3rdPartyControlTable::refreshComponentForCell: Invalid row number");
        delete existing;
        return nullptr;
    }

    if (column == C_nameColumn)
    {
        auto* cell = XreuseCell<XTextEditorTableComponent> (existing, rowNumber,
                                                            [&] { return new XTextEditorTableComponent (rowNumber, column, this); });
        cell->committedText = entry->name;
        cell->editor.setText (entry->name, true);
        return cell;
    }

    if (column == C_deleteColumn)
    {
        return XreuseCell<XButtonTableComponent> (existing, rowNumber, [&] {
            return new XButtonTableComponent (rowNumber, column, this, XLabelText::XgetText (C_deleteLabel), QueltaTableActionDeleteRow); });
    }

    delete existing;
    return nullptr;
}

bool XSM3rdPartyControlTable::XcheckNewName (const juce::String& text)
{
    if (text.isEmpty())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyNameMessage));
        return false;
    }

    juce::String invalid;

    if (! XUtility::Xvalidate3rdPartyControlName (text, invalid))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidCharMessage) + invalid);
        return false;
    }

    if (text.length() > C_maxNameLength)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_tooLongMessage));
        return false;
    }

    return true;
}

bool XSM3rdPartyControlTable::XupdateStringValue (int rowNumber, int, juce::String& text)
{
    auto* entry = xrow (rowNumber);

    if (listContainer == nullptr || entry == nullptr)
        return false;

    if (text.isNotEmpty() && text == entry->name)
        return true;

    if (! XcheckNewName (text))
        return false;

    juce::String message;

    if (! listContainer->XrenameControlObjectName (entry->parameter, text, message))
    {
        XMessageBox::XshowWarningMessage (message);
        return false;
    }

    if (sortByName)
        XupdateScreen();

    return true;
}

bool XSM3rdPartyControlTable::XperformAction (int rowNumber, int, QueltaTableAction action)
{
    auto* entry = xrow (rowNumber);

    if (listContainer == nullptr || entry == nullptr)
        return false;

    if (action != QueltaTableActionDeleteRow)
        return true;

    const auto question = XLiteral::XgetText (C_removeQuestionMessage) + "\"" + entry->name + "\".\n\n"
                          + XLiteral::XgetText (C_proceedMessage);

    if (! XMessageBox::XshowYesNoMessage (question))
        return false;

    // The box ran its own loop: the entry is looked up again by its parameter.
    XProjectThirdPartyControlComponent* found = nullptr;

    for (auto* child : listContainer->XgetChildren())
    {
        auto* candidate = dynamic_cast<XProjectThirdPartyControlComponent*> (child);

        if (candidate != nullptr && juce::isPositiveAndBelow (rows.indexOf (entry), rows.size())
            && candidate->parameter.XisTheSame (&entry->parameter))
        {
            found = candidate;
            break;
        }
    }

    if (found == nullptr)
    {
        XComponent::xshowWarningMessage (XLiteral::XgetText (C_notFoundMessage));
        return false;
    }

    listContainer->XremoveChild (found);
    XupdateScreen();
    return true;
}

//==============================================================================
// Editor

XSM3rdPartyControlEditor::XSM3rdPartyControlEditor (XBaseContainer* container)
    : XEditorListEditor (container, XDragAndDropTypeCanvasObjects, "XSM3rdPartyControlEditor")
{
}

void XSM3rdPartyControlEditor::itemDropped (const SourceDetails& details)
{
    if (! xcanDrop (details))
        return;

    if (auto* dragged = static_cast<juce::Array<XBaseObject*>*> (XDragAndDropData::XfromDescription (details.description)->payload))
        XdropControls (*dragged);
}

juce::String XSM3rdPartyControlEditor::XmakeEntryName (const juce::String& module, const juce::String& parameter, int channel)
{
    auto name = module + "_" + parameter + "_" + juce::String (channel + 1);

    // The name must pass the rename rules: the characters a 3rd-party controller cannot take
    // become "_", and the name stops at 32 characters.
    for (auto c : XUtility::C_invalid3rdPartyNameChar)
        name = name.replaceCharacter (c, '_');

    return name.substring (0, XSM3rdPartyControlTable::C_maxNameLength);
}

int XSM3rdPartyControlEditor::XdropControls (const juce::Array<XBaseObject*>& dragged)
{
    auto* list = dynamic_cast<XProjectThirdPartyControlContainer*> (dataContainer);
    auto* owner = list != nullptr ? XEditorListTable::XfindProject (list) : nullptr;

    if (! editing || ! supportDragAndDrop || owner == nullptr)
        return 0;

    xsetDisplaySelected();
    autoSelectNewComponent = true;
    xdeSelectAll();

    juce::String message;
    int added = 0;

    for (auto* object : dragged)
    {
        auto* view = dynamic_cast<XGUIControlComponent*> (object);
        auto* control = view != nullptr ? view->XgetControlModel() : nullptr;
        auto* parameter = control != nullptr ? dynamic_cast<XDSPQueltaParameterID*> (control->dspParameters.getFirst()) : nullptr;

        if (parameter != nullptr)
        {
            auto* definition = dynamic_cast<XControlDefinition*> (control->definition);

            if (definition == nullptr || definition->devoziOnly)
            {
                if (message.isEmpty())
                    message = XLiteral::XgetText (C_unsupportedMessage);

                message << C_listItemLead << (control->definition != nullptr ? control->definition->name : juce::String()) << "\n";
            }
            else if (juce::String reason; ! list->XaddControlParameterOkay (*parameter, reason))
            {
                // Every refusal keeps its reason: the user sees why each control stayed out.
                message << (message.isEmpty() ? "" : "\n") << reason;
            }
            else
            {
                std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) C_entryObjectType,
                                                                                 dynamic_cast<XBaseObject*> (list), nullptr));

                if (auto* entry = dynamic_cast<XProjectThirdPartyControlComponent*> (object.get()))
                {
                    entry->componentID = 0;
                    entry->displayOrder = -1;
                    entry->parameter.XcopyFromIDObject (parameter);
                    entry->precision = control->parameterDefinition != nullptr ? (int) control->parameterDefinition->precision : 0;

                    const auto device = parameter->XgetDeviceProjectPermID();
                    const auto module = parameter->XgetModulePermID();
                    entry->XsetName (XmakeEntryName (owner->XgetProjectDeviceModuleName (device, module),
                                                     owner->XgetProjectDeviceModuleParamName (device, module, parameter->XgetDSPParamID()),
                                                     (int) parameter->XgetDSPChannelID()));

                    if (XdropOrPasteComponentToContainer (entry))
                    {
                        XLogger::Xlog (XLogLevelInfo, "XSM3rdPartyControlEditor: added " + entry->name.quoted());
                        object.release();
                        ++added;
                    }
                }
            }
        }

        if (view != nullptr)
            view->XtriggerContainerDeSelect();
    }

    if (message.isNotEmpty())
        XComponent::xshowWarningMessage (message + "\n" + XLiteral::XgetText (C_notAddedMessage));

    autoSelectNewComponent = false;
    xupdatePropertyEditor (editing);

    if (isShowing())
        grabKeyboardFocus();

    return added;
}
