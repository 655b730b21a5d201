/* XRectangle.js: rectangles, ellipses and lines (a line is a rule of its thickness along the
   longer side of its box). */
'use strict';

function XrectangleInit(obj)
{
    if (! XfindElements(obj, ['_Obj'], [], 'XRectangle->XrectangleInit: Cannot find object: ', ' Object Initialization Failed!'))
        return;

    const style = obj.XObj.style;
    XsetBox(obj.XObj, obj.x, obj.y, obj.width - 2, obj.height - 2);
    style.borderColor = obj.borderColor || '';
    style.borderStyle = 'solid';
    style.borderWidth = obj.lineThickness + 'px';

    if (obj.objType === 'SolidRectangle' || obj.objType === 'SolidEllipse')
        style.backgroundColor = obj.objColor || '';

    if (obj.objType === 'Line')
    {
        const thickness = Math.max(1, obj.lineThickness);
        style.border = 'none';
        style.backgroundColor = obj.borderColor || '';

        if (obj.width >= obj.height)
            XsetBox(obj.XObj, obj.x, obj.y + Math.round((obj.height - thickness) / 2), obj.width, thickness);
        else
            XsetBox(obj.XObj, obj.x + Math.round((obj.width - thickness) / 2), obj.y, thickness, obj.height);
    }
}
