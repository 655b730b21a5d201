/* XOption.js: option menus, one entry per value of the UI range. */
'use strict';

function XoptionInit(obj)
{
    if (! XfindElements(obj, ['_Obj', '_Select', '_Off'], [], 'XOption->XoptionInit: Cannot find object: ', ' Object Initialization Failed!'))
        return;

    XlayoutBody(obj, true);
    const menu = obj.XSelect;
    XsetBox(menu, 0, 0, obj.width - 2, obj.height - 2);
    menu.style.backgroundColor = obj.objColor || '';
    XsetTextStyle(menu, obj);

    let count = obj.uimax - obj.uimin + 1;

    if (count > G_maxListTexts)
    {
        console.warn('XoptionInit: ' + obj.objName + ' has ' + count + ' values; the menu lists the first ' + G_maxListTexts);
        count = G_maxListTexts;
    }

    for (let k = 0; k < count; ++k)
    {
        const option = new Option(XvalueText(obj, obj.uimin + k), String(k));
        option.style.height = (obj.height - 2) + 'px';
        option.style.backgroundColor = obj.objColor || '';
        option.style.color = obj.textColor || '';
        option.style.fontSize = obj.fontSize + 'px';
        menu.add(option);
    }

    if (obj.nonControl !== true)
        menu.addEventListener('change', function ()
        {
            XsetControlValue(obj, obj.uimin + menu.selectedIndex, XupdateOptionValue, false);
        });

    obj.XcurrentRaw = -1;
    XupdateOptionValue(obj, obj.uimin);
}

function XupdateOptionValue(obj, value)
{
    if (! obj.XSelect || value === obj.XcurrentRaw)
        return;

    obj.XcurrentRaw = value;
    obj.XSelect.selectedIndex = XclampValue(value, obj.uimin, obj.uimax) - obj.uimin;
}
