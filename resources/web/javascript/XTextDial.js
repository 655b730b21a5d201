/* XTextDial.js: round, simple round, text, compact, up-down and up-down scale dials. */
'use strict';

var G_dialDrag = null;

var G_dialElements = {
    Dial: ['_RotateThumb', '_Up', '_Down'],
    SimpleDial: ['_RotateThumb', '_RotateMark', '_Up', '_Down'],
    TextDial: ['_Thumb', '_Indicator'],
    CompactDial: ['_Thumb', '_Indicator'],
    UpDownScaleDial: ['_1X', '_5X', '_10X', '_Up', '_Down'],
    UpDownDial: ['_Up', '_Down']
};

function XtextDialInit(obj)
{
    const required = ['_Obj', '_ValueHolder', '_Value', '_Off'].concat(G_dialElements[obj.objType] || []);

    if (! XfindElements(obj, required, [], 'XTextDial->XtextDialInit: Cannot find object: ', ' Object Initialization Failed!'))
        return;

    const w = obj.width, h = obj.height;
    const control = obj.nonControl !== true;
    XlayoutBody(obj, false);
    obj.XObj.style.backgroundColor = 'black';
    obj.XValueHolder.style.backgroundColor = obj.objColor || '';
    XsetTextStyle(obj.XValue, obj);
    obj.XstepScale = 1;

    const vertical = function (element) { if (control) element.addEventListener('mousedown', function (e) { XdialDragStart(obj, e, true); }); };
    const steps = function ()
    {
        if (! control)
            return;

        obj.XUp.addEventListener('click', function () { XdialStep(obj, 1); });
        obj.XDown.addEventListener('click', function () { XdialStep(obj, -1); });
    };

    switch (obj.objType)
    {
        case 'Dial':
        case 'SimpleDial':
            obj.XObj.style.backgroundColor = obj.objColor || '';
            obj.XObj.style.borderColor = obj.borderColor || '';
            obj.XscaleLength = h - 4;

            if (obj.objType === 'Dial')
            {
                XsetBox(obj.XRotateThumb, 0, 0, w - 2, w - 2);
            }
            else
            {
                XsetBox(obj.XRotateThumb, 0, 0, w - 18, w - 18);
                obj.XRotateThumb.style.backgroundColor = obj.objKnobColor || '';
                obj.XRotateThumb.style.borderColor = obj.objRailColor || '';
                obj.XRotateThumb.style.borderRadius = (w / 2) + 'px';
                XsetBox(obj.XRotateMark, w - 26, (w - 26) / 2, null, null);
            }

            vertical(obj.XRotateThumb);
            XsetBox(obj.XUp, w - 9, w - 9, 5, 5);
            XsetBox(obj.XDown, 0, w - 9, 5, 5);
            steps();
            XsetBox(obj.XValueHolder, 0, w - 2, w - 2, 20);
            XsetBox(obj.XValue, 0, 0, w - 2, 20);
            break;

        case 'TextDial':
        {
            const s = Math.round((w - 2) / 5);
            obj.XObj.style.backgroundColor = obj.objColor || '';
            obj.XObj.style.borderColor = obj.borderColor || '';
            obj.XscaleLength = h - 4;
            XsetBox(obj.XThumb, w - 1 - s, 0, s - 1, obj.XscaleLength);
            obj.XThumb.style.backgroundColor = 'transparent';
            vertical(obj.XThumb);
            XsetBox(obj.XIndicator, w - 1 - s, null, s, null);
            XsetBox(obj.XValueHolder, 0, 0, w - 1 - s, h - 2);
            XsetBox(obj.XValue, 0, 0, w - 1 - s, h - 2);
            break;
        }

        case 'CompactDial':
            obj.XObj.style.borderColor = obj.borderColor || '';
            obj.XscaleLength = w - 4;
            XsetBox(obj.XThumb, 2, 2, w - 4, h - 4);
            obj.XThumb.style.backgroundColor = 'transparent';
            obj.XThumb.style.cursor = 'ew-resize';
            if (control)
                obj.XThumb.addEventListener('mousedown', function (e) { XdialDragStart(obj, e, false); });
            XsetBox(obj.XIndicator, 2, 2, 20, h - 4);
            obj.XIndicator.style.opacity = '0.4';
            XsetBox(obj.XValueHolder, 0, 0, w - 2, h - 2);
            XsetBox(obj.XValue, 0, 0, w - 2, h - 2);
            break;

        case 'UpDownScaleDial':
        {
            obj.XObj.style.borderColor = obj.borderColor || '';
            const s = Math.round((w - 2) / 3) - 3, t = Math.round((h - 2) / 3), u = Math.round((w - 2) / 5) - 2;
            const scales = [[obj.X1X, 1], [obj.X5X, 5], [obj.X10X, 10]];
            scales.forEach(function (entry, n)
            {
                XsetBox(entry[0], n * (s + 4), h - t - 4, s, t);
                entry[0].style.opacity = n === 0 ? '1.0' : '0.3';

                if (control)
                    entry[0].addEventListener('click', function ()
                    {
                        obj.XstepScale = entry[1];
                        scales.forEach(function (other) { other[0].style.opacity = other === entry ? '1.0' : '0.3'; });
                    });
            });
            XsetBox(obj.XUp, w - u - 4, 0, u, h - t - 6);
            XsetBox(obj.XDown, 0, 0, u, h - t - 6);
            steps();
            XsetBox(obj.XValueHolder, u + 1, 0, w - 2 * u - 4, h - t - 4);
            XsetBox(obj.XValue, 0, 0, w - 2 * u - 4, h - t - 4);
            break;
        }

        default: // UpDownDial
        {
            obj.XObj.style.borderColor = obj.borderColor || '';
            const u = Math.round((w - 2) / 5) - 2;
            XsetBox(obj.XUp, w - u - 4, 0, u, h - 4);
            XsetBox(obj.XDown, 0, 0, u, h - 4);
            steps();
            XsetBox(obj.XValueHolder, u + 1, 0, w - 2 * u - 4, h - 2);
            XsetBox(obj.XValue, 0, 0, w - 2 * u - 4, h - 2);
            break;
        }
    }

    XattachTypedValue(obj, obj.XValue, function (o, v) { XsetControlValue(o, v, XupdateDialValue, false); });
    obj.XcurrentRaw = -999999;
    XupdateDialValue(obj, XstartValue(obj));
}

function XdialStep(obj, direction)
{
    const value = XclampValue(obj.XcurrentRaw + direction * obj.uistep * obj.XstepScale, obj.uimin, obj.uimax);
    XsetControlValue(obj, value, XupdateDialValue, false);
}

function XupdateDialValue(obj, value)
{
    if (! obj.XObj || value === obj.XcurrentRaw)
        return;

    value = XclampValue(value, obj.min, obj.max);
    obj.XcurrentRaw = value;
    const t = XclampValue(value, obj.uimin, obj.uimax);
    const pos = XscalePosition(obj, t, obj.XscaleLength || 0);

    if (obj.objType === 'TextDial')
        obj.XIndicator.style.top = (obj.XscaleLength - pos) + 'px';
    else if (obj.XIndicator)
        obj.XIndicator.style.width = pos + 'px';

    if (obj.XRotateThumb)
        obj.XRotateThumb.style.transform = 'rotate(' + (XscalePosition(obj, t, 270) + 135) + 'deg)';

    obj.XValue.value = XvalueText(obj, value);
}

function XdialDragStart(obj, event, vertical)
{
    event.preventDefault();
    const L = obj.XscaleLength;
    const position = XscalePosition(obj, XclampValue(obj.XcurrentRaw, obj.uimin, obj.uimax), L);
    G_dialDrag = { obj: obj, vertical: vertical, start: vertical ? L - position : position, x: event.screenX, y: event.screenY };

    if (! vertical)
        obj.XIndicator.style.opacity = '0.6';

    XsetTouchScroll(false);
}

function XdialDragMove(event)
{
    if (G_dialDrag === null)
        return;

    const drag = G_dialDrag, obj = drag.obj, L = obj.XscaleLength, span = obj.uimax - obj.uimin;
    let value;

    if (drag.vertical)
    {
        const y = XclampValue(drag.start + event.screenY - drag.y, 0, L);
        value = (L === 0 ? 0 : Math.round((L - y) * span / L)) + obj.uimin;
    }
    else
    {
        const x = XclampValue(drag.start + event.screenX - drag.x, 0, L);
        value = (L === 0 ? 0 : Math.round(x * span / L)) + obj.uimin;
    }

    XsetControlValue(obj, value, XupdateDialValue, false);
}

function XdialDragEnd()
{
    if (G_dialDrag === null)
        return;

    if (! G_dialDrag.vertical)
        G_dialDrag.obj.XIndicator.style.opacity = '0.4';

    G_dialDrag = null;
    XsetTouchScroll(true);
}

document.addEventListener('mousemove', XdialDragMove);
document.addEventListener('mouseup', XdialDragEnd);
