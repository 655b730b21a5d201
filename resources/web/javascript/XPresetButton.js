/* XPresetButton.js: preset buttons, which recall a project preset on every listed device. */
'use strict';

function XpresetButtonInit(obj)
{
    if (! XfindElements(obj, ['_Obj', '_Number', '_Name', '_Action'], ['_Off'],
                        'XPresetButton->XpresetButtonInit: Cannot find object: ', ' Object Initialization Failed!'))
        return;

    const w = obj.width, h = obj.height;
    XlayoutBody(obj, false);
    obj.XObj.style.backgroundColor = obj.objColor || '';
    obj.XObj.style.borderRadius = '10px';
    obj.XNumber.textContent = String(obj.presetID + 1);
    XsetBox(obj.XName, 0, Math.round((h - obj.fontSize - 4) / 2), w - 4, null);
    XsetTextStyle(obj.XName, obj);
    obj.XName.textContent = obj.presetNameString || '';
    XsetBox(obj.XAction, 0, 0, w - 8, h - 8);
    obj.XAction.style.borderRadius = '10px';

    if (obj.nonControl !== true)
    {
        const click = function () { XpresetButtonClick(obj); };
        obj.XName.addEventListener('click', click);
        obj.XAction.addEventListener('click', click);
    }
}

function XpresetButtonClick(obj)
{
    if (obj.toAllDevice !== true || ! Array.isArray(obj.deviceList))
        return;

    for (const device of obj.deviceList)
        for (let p = 0; p < obj.XproxyKeys.length; ++p)
            XwriteParameter(obj, p, p === 0 ? device : obj.device[p], obj.presetID);
}

function XupdatePresetButtonValue(obj, value)
{
    if (! obj.XAction)
        return;

    obj.XcurrentRaw = value;
    obj.XAction.style.borderColor = value === obj.presetID ? 'Lime' : 'transparent';
}
