/* XSlider.js: vertical and horizontal sliders, with picture or plain box handles. */
'use strict';

var G_sliderDrag = null;

function XsliderInit(obj)
{
    if (! XfindElements(obj, ['_Obj', '_Slit', '_Thumb', '_ValueHolder', '_Value', '_Off'], [],
                        'XSlider->XsliderInit: Cannot find object: ', 'Object Initialization Failed!'))
        return;

    const w = obj.width, h = obj.height;
    const simple = obj.objType === 'VerticalSimpleSlider' || obj.objType === 'HorizontalSimpleSlider';
    obj.Xvertical = obj.objType === 'VerticalSlider' || obj.objType === 'VerticalSimpleSlider';
    XlayoutBody(obj, true);
    XsetTextStyle(obj.XValue, obj);

    switch (obj.objType)
    {
        case 'VerticalSlider':
            obj.XscaleLength = h - 54;
            XsetBox(obj.XSlit, Math.round((w - 4) / 2), null, null, obj.XscaleLength + 15);
            XsetBox(obj.XThumb, Math.round((w - 30) / 2), null, null, null);
            break;
        case 'HorizontalSlider':
            obj.XscaleLength = w - 32;
            XsetBox(obj.XSlit, null, Math.round((h - 22) / 2), obj.XscaleLength + 20, null);
            XsetBox(obj.XThumb, null, Math.round((h - 50) / 2), null, null);
            break;
        case 'VerticalSimpleSlider':
            obj.XscaleLength = h - 39;
            XsetBox(obj.XSlit, Math.round((w - 4) / 2), null, null, obj.XscaleLength + 7);
            XsetBox(obj.XThumb, Math.round((w - 34) / 2), null, null, null);
            break;
        default:
            obj.XscaleLength = w - 19;
            XsetBox(obj.XSlit, null, Math.round((h - 22) / 2), obj.XscaleLength + 5, null);
            XsetBox(obj.XThumb, null, Math.round((h - 50) / 2), null, null);
            break;
    }

    if (simple)
    {
        if (obj.objKnobColor) obj.XThumb.style.backgroundColor = obj.objKnobColor;
        if (obj.objRailColor)
        {
            obj.XThumb.style.borderColor = obj.objRailColor;
            obj.XSlit.style.backgroundColor = obj.objRailColor;
        }
    }

    XsetBox(obj.XValueHolder, 0, h - 22, w - 2, null);
    XsetBox(obj.XValue, 0, 0, w - 2, null);

    if (obj.nonControl !== true)
    {
        obj.XThumb.addEventListener('mousedown', function (event) { XsliderDragStart(obj, event); });
        XattachTypedValue(obj, obj.XValue, function (o, v) { XsetControlValue(o, v, XupdateSliderValue, false); });
    }

    obj.XcurrentRaw = -999999;
    XupdateSliderValue(obj, XstartValue(obj));
}

function XupdateSliderValue(obj, value)
{
    if (! obj.XObj || value === obj.XcurrentRaw)
        return;

    value = XclampValue(value, obj.min, obj.max);
    obj.XcurrentRaw = value;
    const t = XclampValue(value, obj.uimin, obj.uimax);
    const pos = XscalePosition(obj, t, obj.XscaleLength);

    if (obj.Xvertical)
        obj.XThumb.style.top = (obj.XscaleLength - pos) + 'px';
    else
        obj.XThumb.style.left = pos + 'px';

    obj.XValue.value = XvalueText(obj, value);
}

function XsliderDragStart(obj, event)
{
    event.preventDefault();
    G_sliderDrag = { obj: obj, top: obj.XThumb.offsetTop, left: obj.XThumb.offsetLeft, x: event.screenX, y: event.screenY };
    XsetTouchScroll(false);
}

function XsliderDragMove(event)
{
    if (G_sliderDrag === null)
        return;

    const drag = G_sliderDrag, obj = drag.obj, L = obj.XscaleLength;
    const span = obj.uimax - obj.uimin;
    let value;

    if (obj.Xvertical)
    {
        const y = XclampValue(drag.top + event.screenY - drag.y, 0, L);
        value = (L === 0 ? 0 : Math.round((L - y) * span / L)) + obj.uimin;
    }
    else
    {
        const x = XclampValue(drag.left + event.screenX - drag.x, 0, L);
        value = (L === 0 ? 0 : Math.round(x / L * span)) + obj.uimin;
    }

    XsetControlValue(obj, value, XupdateSliderValue, false);
}

function XsliderDragEnd()
{
    if (G_sliderDrag === null)
        return;

    G_sliderDrag = null;
    XsetTouchScroll(true);
}

document.addEventListener('mousemove', XsliderDragMove);
document.addEventListener('mouseup', XsliderDragEnd);
