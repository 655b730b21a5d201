/* XMeter.js: vertical and horizontal meters, with a peak mark for the peak kinds. */
'use strict';

function XmeterInit(obj)
{
    if (! XfindElements(obj, ['_Obj', '_Mask', '_OffMask', '_Scale', '_ValueHolder', '_Value', '_Off'], ['_Peak'],
                        'XMeter->XmeterInit: Cannot find object: ', 'Object Initialization Failed!'))
        return;

    const w = obj.width, h = obj.height;
    const vertical = obj.objType === 'VerticalMeter' || obj.objType === 'VerticalPeakMeter';
    obj.XpeakMeter = obj.objType === 'VerticalPeakMeter' || obj.objType === 'HorizontalPeakMeter';
    obj.XpeakValue = -999999;
    obj.XpeakAge = -1;
    obj.Xvertical = vertical;

    XlayoutBody(obj, true);

    if (obj.XPeak)
        obj.XPeak.style.visibility = 'hidden';

    obj.XValue.style.fontSize = obj.fontSize + 'px';

    if (vertical)
    {
        const L = h - 27;
        obj.XscaleLength = L;
        XsetBox(obj.XMask, 5, 5, w - 12, L);
        obj.XMask.style.backgroundSize = (w - 12) + 'px ' + L + 'px';
        XsetBox(obj.XOffMask, 5, 5, w - 12, L);
        XsetBox(obj.XScale, 5, null, w - 12, null);
        XsetBox(obj.XPeak, 5, null, w - 12, Math.round(L / 16));
    }
    else
    {
        const L = w - 12;
        obj.XscaleLength = L;
        XsetBox(obj.XMask, 5, 3, w - 12, h - 22);
        obj.XMask.style.backgroundSize = (w - 12) + 'px ' + (h - 22) + 'px';
        XsetBox(obj.XOffMask, 5, 3, L, h - 22);
        XsetBox(obj.XScale, 5, 3, null, h - 22);
        XsetBox(obj.XPeak, null, 3, Math.round(L / 16), h - 22);
    }

    if (obj.objLEDColor)
        obj.XScale.style.backgroundColor = obj.objLEDColor;

    XsetBox(obj.XValueHolder, 0, h - 22, w - 2, null);
    XsetBox(obj.XValue, 0, 0, w - 2, null);

    obj.XcurrentRaw = -999999;
    XupdateMeterValue(obj, XstartValue(obj));
}

function XupdateMeterValue(obj, value)
{
    if (! obj.XObj || value === obj.XcurrentRaw)
        return;

    obj.XcurrentRaw = value;
    const L = obj.XscaleLength;
    const t = XclampValue(value, obj.uimin, obj.uimax);
    const span = obj.uimax - obj.uimin;
    const pos = span === 0 ? 0 : Math.round(Math.round((t - obj.uimin) / span * 16) * L / 16);

    if (obj.Xvertical)
    {
        obj.XScale.style.top = (L - pos + 5) + 'px';
        obj.XScale.style.height = pos + 'px';
    }
    else
    {
        obj.XScale.style.width = pos + 'px';
    }

    obj.XValue.value = XvalueText(obj, value);

    if (t > obj.XpeakValue && t > obj.uimin)
    {
        obj.XpeakValue = t;
        obj.XpeakAge = 2;

        if (obj.XPeak && obj.XpeakMeter)
        {
            if (pos > 0)
            {
                if (obj.Xvertical)
                    obj.XPeak.style.top = (L - pos + 5) + 'px';
                else
                    obj.XPeak.style.left = (pos + 5 - Math.round(L / 16)) + 'px';

                obj.XPeak.style.visibility = 'visible';
            }
            else
            {
                obj.XPeak.style.visibility = 'hidden';
            }
        }
    }
    else if (t === obj.XpeakValue)
    {
        obj.XpeakAge = 2;
    }
}

function XupdateMeterPeak(obj)
{
    if (obj.XpeakAge > 0)
    {
        obj.XpeakAge -= 1;

        if (obj.XpeakAge === 0)
        {
            if (obj.XPeak)
                obj.XPeak.style.visibility = 'hidden';

            obj.XpeakAge = -1;
            obj.XpeakValue = -999999;
        }
    }
}
