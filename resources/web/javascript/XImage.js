/* XImage.js: pictures of the page. */
'use strict';

function XimageInit(obj)
{
    if (! XfindElements(obj, ['_Obj'], [], 'Cannot find object: ', 'Object Initialization Failed!'))
        return;

    XlayoutBody(obj, false);
    const style = obj.XObj.style;
    style.backgroundImage = 'url("images/' + encodeURIComponent(obj.image || '') + '")';
    style.backgroundRepeat = 'no-repeat';
    style.backgroundSize = (obj.width - 2) + 'px ' + (obj.height - 2) + 'px';
}
