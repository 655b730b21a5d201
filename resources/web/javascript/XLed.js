/* XLed.js: LEDs, and text boxes, which show their value as text in the same elements. */
'use strict';

function XledInit(obj)
{
    if (! XfindElements(obj, ['_Obj', '_OnMask', '_OffMask', '_Off'], ['_ValueHolder', '_Value'],
                        'XLed->XledInit: Cannot find object: ', ' Object Initialization Failed!'))
        return;

    XlayoutBody(obj, true);
    const textBox = obj.objType === 'TextBox';

    if (obj.XValue)
        obj.XValue.style.fontSize = obj.fontSize + 'px';

    if (textBox)
    {
        obj.XOnMask.style.display = 'none';
        obj.XOffMask.style.display = 'none';
        XsetBox(obj.XValueHolder, 0, 0, obj.width - 2, obj.height - 2);
        XsetBox(obj.XValue, 0, 0, obj.width - 2, obj.height - 2);
    }
    else
    {
        obj.XOnMask.style.backgroundColor = obj.ledColor || '';

        if (obj.XValue)
            obj.XValue.value = XvalueText(obj, obj.threshold);
    }

    obj.XcurrentRaw = -1;
    XupdateLedValue(obj, obj.uimin);
}

function XupdateLedValue(obj, value)
{
    if (! obj.XObj || value === obj.XcurrentRaw)
        return;

    obj.XcurrentRaw = value;

    if (obj.objType === 'TextBox')
    {
        if (obj.XValue)
            obj.XValue.value = XvalueText(obj, value);
        return;
    }

    const lit = (value !== 0) !== (obj.reverse === true);
    obj.XOffMask.style.visibility = lit ? 'hidden' : 'visible';
}
