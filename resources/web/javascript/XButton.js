/* XButton.js: toggle, action and page buttons. */
'use strict';

function XbuttonIsPage(obj)
{
    return obj.objType === 'PageButton' || obj.objType === 'PageImageButton';
}

function XbuttonInit(obj)
{
    const page = XbuttonIsPage(obj);
    const required = page ? ['_Obj', '_Action', '_Name'] : ['_Obj', '_Action', '_Name', '_OffMask', '_Off'];

    if (! XfindElements(obj, required, [], 'XButton->XbuttonInit: Cannot find object: ', ' Object Initialization Failed!'))
        return;

    const w = obj.width, h = obj.height;
    XlayoutBody(obj, false);
    XsetBox(obj.XName, 0, Math.round((h - obj.fontSize - 4) / 2), w - 4, null);
    XsetTextStyle(obj.XName, obj);
    obj.XName.textContent = obj.objLabel || '';
    XsetBox(obj.XAction, 0, 0, w - 2, h - 2);

    if (! page)
        XsetBox(obj.XOffMask, 0, 0, w - 2, h - 2);

    const body = obj.XObj.style;
    const picture = function (name) { return 'url("images/' + encodeURIComponent(name || '') + '")'; };

    switch (obj.objType)
    {
        case 'ToggleButton':
            body.backgroundImage = 'url("styles/ToggleButtonOn.png")';
            body.borderColor = obj.borderColor;
            break;
        case 'ToggleRoundButton':
        case 'ActionRoundButton':
            body.backgroundColor = obj.objColor;
            body.borderColor = obj.borderColor;
            for (const element of [obj.XObj, obj.XName, obj.XOff])
                element.style.borderRadius = (w - 4) + 'px';
            break;
        case 'ToggleImageButton':
            obj.XOffMask.style.visibility = 'hidden';
            body.backgroundImage = picture(obj.image);
            break;
        case 'ActionImageButton':
            body.backgroundImage = picture(obj.image);
            break;
        case 'PageButton':
        case 'PageImageButton':
            if (obj.objType === 'PageButton')
            {
                body.backgroundColor = obj.objColor;
                body.borderColor = obj.borderColor;
            }
            else
            {
                body.backgroundImage = picture(obj.image);
            }
            body.borderRadius = '10px';
            obj.XAction.style.borderRadius = '10px';
            obj.XAction.style.border = '3px solid ' + (obj.objType === 'PageButton' ? obj.borderColor : 'transparent');
            XsetBox(obj.XAction, 0, 0, w - 8, h - 8);
            break;
        default:
            body.backgroundColor = obj.objColor;
            body.borderColor = obj.borderColor;
            break;
    }

    if (page || obj.nonControl !== true)
    {
        const click = function () { XbuttonClick(obj); };
        obj.XName.addEventListener('click', click);
        obj.XAction.addEventListener('click', click);
    }

    if (page)
        return;

    obj.XcurrentRaw = -1;
    XupdateButtonValue(obj, obj.uimin);
}

function XbuttonClick(obj)
{
    if (XbuttonIsPage(obj))
    {
        window.location = obj.page;
        return;
    }

    if (obj.objType.startsWith('Toggle'))
        XsetControlValue(obj, obj.XcurrentRaw === 0 ? 1 : 0, XupdateButtonValue, false);
    else
        XsetControlValue(obj, obj.actionValue, XupdateButtonValue, obj.objType === 'ActionButton' || obj.objType === 'ActionRoundButton');
}

function XupdateButtonValue(obj, value)
{
    if (XbuttonIsPage(obj) || ! obj.XObj || value === obj.XcurrentRaw)
        return;

    obj.XcurrentRaw = value;
    const on = (value !== 0) !== (obj.reverse === true);

    switch (obj.objType)
    {
        case 'ToggleButton':
            obj.XOffMask.style.visibility = on ? 'hidden' : 'visible';
            obj.XName.textContent = on ? obj.objOnLabel : obj.objLabel;
            break;
        case 'ToggleRoundButton':
        case 'ToggleColorButton':
        case 'ToggleSimpleButton':
            obj.XOffMask.style.visibility = 'hidden';
            obj.XObj.style.backgroundColor = on ? obj.objColor : obj.objOffColor;
            obj.XName.textContent = on ? obj.objOnLabel : obj.objLabel;
            break;
        case 'ToggleImageButton':
            obj.XObj.style.backgroundImage = 'url("images/' + encodeURIComponent((on ? obj.onImage : obj.image) || '') + '")';
            break;
        default:
            obj.XOffMask.style.visibility = value === obj.actionValue ? 'hidden' : 'visible';
            break;
    }
}
