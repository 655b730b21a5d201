/* XLabel.js: text labels of the page. */
'use strict';

function XlabelInit(obj)
{
    if (! XfindElements(obj, ['_Obj', '_Name'], [], 'Cannot find object: ', 'Object Initialization Failed!'))
        return;

    XlayoutBody(obj, true);
    const name = obj.XName;
    XsetBox(name, 0, Math.round((obj.height - obj.fontSize - 4) / 2), obj.width - 4, null);
    name.style.backgroundColor = obj.objColor || '';
    name.style.borderColor = obj.borderColor || '';
    XsetTextStyle(name, obj);
    name.textContent = obj.labelText || '';
}
