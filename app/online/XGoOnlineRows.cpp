#include "app/online/XGoOnlineRows.h"

#include "foundation/XMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"

namespace
{
    constexpr int C_notMappedLabel = 732;
    constexpr int C_loadWithParametersLabel = 733;
    constexpr int C_skipLoadingLabel = 734;
    constexpr int C_connectLabel = 735;
    constexpr int C_loadDesignLabel = 736;
    constexpr int C_samplingRateLabel = 817;
    constexpr int C_saveBackupLabel = 934;
    constexpr int C_savingBackupLiteral = 456;
    constexpr int C_noSchedulerMasterLiteral = 457;
    constexpr int C_schedulerMasterUnselectedLiteral = 458;
    constexpr int C_untickQuestionLiteral = 336;
}

XGoOnlineRow XGoOnlineRows::XbuildRow (XGoOnlineDeviceList& list, int index)
{
    XGoOnlineRow row;
    const bool m = list.mapped[index];
    const bool o = list.online[index];
    const bool l = list.selected[index];
    const bool d = list.loadDesign[index];
    const bool b = list.schedulerMaster[index];

    row.name = list.names[index];
    row.deviceMapped = m;
    row.deviceText = m ? list.mappedNames[index] : XLabelText::XgetText (C_notMappedLabel);

    const auto kind = index < list.loadKinds.size() ? (int) list.loadKinds.getUnchecked (index) : -1;
    row.onlineStatusUnknown = kind == QueltaDSPNetlistModifiedTypeControlIP;

    switch (kind)
    {
        case QueltaDSPNetlistModifiedTypeNotCompared:
            row.toggleOn = m && (l || d) && o;
            row.toggleShown = o && m;
            row.actionText = XLabelText::XgetText (C_loadDesignLabel);
            row.actionVisible = row.toggleOn;
            break;

        case QueltaDSPNetlistModifiedTypeSame:
            row.toggleOn = d && o && m;
            XGoOnlineDeviceList::XsetFlagAt (list.loadDesign, index, row.toggleOn);
            row.toggleShown = o && m;
            row.actionText = XLabelText::XgetText (row.toggleOn ? C_loadWithParametersLabel : C_skipLoadingLabel);
            break;

        case QueltaDSPNetlistModifiedTypeDifferent:
            row.toggleOn = m && (l || d) && o;
            row.toggleShown = o && m;
            row.actionText = row.toggleOn ? XLabelText::XgetText (C_loadWithParametersLabel) : juce::String();
            break;

        case QueltaDSPNetlistModifiedTypeControlIP:
            row.toggleOn = l && m;
            row.toggleShown = m;
            row.actionText = XLabelText::XgetText (C_connectLabel);
            row.actionColour = XGoOnlineTextColour::grey;
            row.actionVisible = row.toggleOn;
            break;

        case QueltaDSPNetlistModifiedTypeSamplingRate:
            row.toggleOn = false;
            row.toggleShown = false;
            row.actionText = XLabelText::XgetText (C_samplingRateLabel);
            row.actionColour = XGoOnlineTextColour::red;
            row.unloadable = true;
            break;

        default:
            // A kind without a rule keeps the row as created: an unticked toggle, no remark.
            break;
    }

    if (kind >= QueltaDSPNetlistModifiedTypeNotCompared && kind <= QueltaDSPNetlistModifiedTypeDifferent
        && row.toggleOn && b)
    {
        row.actionText << XLabelText::XgetText (C_saveBackupLabel);
        row.actionVisible = true;
        row.savesBackup = true;
    }

    return row;
}

juce::String XGoOnlineRows::XproblemLine (const XGoOnlineDeviceList& list, int index)
{
    return "\n\"" + list.mappedNames[index] + "\" : " + XLabelText::XgetText (C_samplingRateLabel);
}

juce::String XGoOnlineRows::XsavingBackupText (const XGoOnlineDeviceList& list, int index)
{
    return XLiteral::XgetText (C_savingBackupLiteral) + list.mappedNames[index];
}

XGoOnlineBackupStatus XGoOnlineRows::XbackupStatus (const XGoOnlineDeviceList& list, const juce::String& text)
{
    bool backupRow = false, backupChosen = false;

    for (int i = 0; i < list.size(); ++i)
    {
        if (list.schedulerMaster[i])
        {
            backupRow = true;
            backupChosen = backupChosen || list.selected[i];
        }
    }

    XGoOnlineBackupStatus status { text, list.backupOK && backupChosen };

    if (list.backupOK && ! backupRow)
        status.text = XLiteral::XgetText (C_noSchedulerMasterLiteral);
    else if (list.backupOK && ! backupChosen)
        status.text = XLiteral::XgetText (C_schedulerMasterUnselectedLiteral);

    return status;
}

bool XGoOnlineRows::XapplyToggle (XGoOnlineDeviceList& list, const juce::Array<bool>& initialLoadDesign, int index, bool on)
{
    if (index < 0 || index >= list.size())
        return false;

    if (! on && initialLoadDesign[index] && ! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_untickQuestionLiteral)))
        return false;

    XGoOnlineDeviceList::XsetFlagAt (list.selected, index, on);
    XGoOnlineDeviceList::XsetFlagAt (list.loadDesign, index, on);
    return true;
}
