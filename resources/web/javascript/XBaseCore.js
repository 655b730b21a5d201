/* XBaseCore.js: the core of every web control page. It starts the page's objects from their
   object list, reads and follows the device values through the server pages, writes changed
   values and shows which controls' devices are offline. Texts reach the page only as text
   (textContent, new Option, element styles), never as markup. */
'use strict';

var G_deviceList = [];
var G_writeQueue = [];
var G_pollMode = false;
var G_browserAlertShown = false;
var G_touchScrollOff = false;
var G_maxListTexts = 1024;

/* The start and update functions of each object type; the object scripts define them. */
var G_objectTypes = {
    VerticalSlider: 'slider', HorizontalSlider: 'slider', VerticalSimpleSlider: 'slider', HorizontalSimpleSlider: 'slider',
    Label: 'label',
    ToggleButton: 'button', ToggleRoundButton: 'button', ToggleColorButton: 'button', ToggleImageButton: 'button',
    ToggleSimpleButton: 'button', ActionButton: 'button', ActionRoundButton: 'button', ActionColorButton: 'button',
    ActionImageButton: 'button', ActionSimpleButton: 'button', PageButton: 'button', PageImageButton: 'button',
    VerticalMeter: 'meter', HorizontalMeter: 'meter', VerticalPeakMeter: 'meter', HorizontalPeakMeter: 'meter',
    OptionDial: 'option',
    Dial: 'dial', SimpleDial: 'dial', TextDial: 'dial', UpDownDial: 'dial', UpDownScaleDial: 'dial', CompactDial: 'dial',
    Image: 'image', Led: 'led', TextBox: 'led', PresetButton: 'preset',
    Rectangle: 'shape', SolidRectangle: 'shape', Ellipse: 'shape', SolidEllipse: 'shape', Line: 'shape'
};

function XbrowserAlert(text)
{
    if (! G_browserAlertShown)
    {
        G_browserAlertShown = true;
        alert(text);
    }
}

function XGetElementById(id)
{
    if (typeof document.getElementById !== 'function')
    {
        XbrowserAlert('XBaseCore->XGetElementById: Browser does not support getElement. Abort!');
        return null;
    }

    return document.getElementById(id);
}

/* The elements objName + suffix of an entry, stored as obj['X' + suffix without "_"]; an alert
   naming the object and false when a required one is missing. */
function XfindElements(obj, required, optional, alertPrefix, alertSuffix)
{
    for (const suffix of required)
    {
        const element = XGetElementById(obj.objName + suffix);

        if (element === null)
        {
            alert(alertPrefix + obj.objName + alertSuffix);
            return false;
        }

        obj['X' + suffix.substring(1)] = element;
    }

    for (const suffix of optional)
        obj['X' + suffix.substring(1)] = XGetElementById(obj.objName + suffix);

    return true;
}

function XsetBox(element, left, top, width, height)
{
    if (element === null || element === undefined)
        return;

    element.style.position = 'absolute';

    if (left !== null) element.style.left = left + 'px';
    if (top !== null) element.style.top = top + 'px';
    if (width !== null) element.style.width = Math.max(0, width) + 'px';
    if (height !== null) element.style.height = Math.max(0, height) + 'px';
}

/* The common layout: the body at x, y, w - 2 by h - 2 in its colours, the cover the same size. */
function XlayoutBody(obj, colours)
{
    XsetBox(obj.XObj, obj.x, obj.y, obj.width - 2, obj.height - 2);

    if (colours !== false)
    {
        obj.XObj.style.backgroundColor = obj.objColor || '';
        obj.XObj.style.borderColor = obj.borderColor || '';
    }

    if (obj.XOff)
        XsetBox(obj.XOff, 0, 0, obj.width - 2, obj.height - 2);
}

function XsetTextStyle(element, obj)
{
    if (! element)
        return;

    element.style.fontSize = obj.fontSize + 'px';
    element.style.color = obj.textColor || '';
}

function XclampValue(value, low, high)
{
    if (typeof low === 'number' && value < low) return low;
    if (typeof high === 'number' && value > high) return high;
    return value;
}

/* Where t lies in uimin..uimax as 0..length; a span of 0 gives 0. */
function XscalePosition(obj, t, length)
{
    const span = obj.uimax - obj.uimin;
    return span === 0 ? 0 : Math.round(length * (t - obj.uimin) / span);
}

function XproxyKeyText(device, name, type, module, channel, aux, param)
{
    return [String(device), name, type, module, channel, aux, param].join('|');
}

function XdisplayString(obj, raw)
{
    if (typeof raw !== 'number' || isNaN(raw))
        return String(raw);

    const precision = obj.precision || 0;
    const display = raw / Math.pow(10, precision);

    if (obj.mapStr === true && Array.isArray(obj.str) && typeof obj.min === 'number')
    {
        const index = raw - obj.min;

        if (index >= 0 && index < obj.str.length)
            return String(obj.str[index]);
    }

    return display.toFixed(obj.Xdecimals || 0);
}

/* The value a slider, dial or meter shows first: the raw minimum, or the UI minimum when the
   control has no raw range. */
function XstartValue(obj)
{
    return typeof obj.min === 'number' ? obj.min : obj.uimin;
}

function XvalueText(obj, raw)
{
    return XdisplayString(obj, raw) + (obj.showunit === false ? '' : (obj.unit || ''));
}

function XrawFromDisplay(obj, display)
{
    return Math.round(display * Math.pow(10, obj.precision || 0));
}

/* A typed value: Enter or leaving a changed field sets it (clamped to the UI range); text that
   is no number gives the field the current value back. */
function XattachTypedValue(obj, field, setter)
{
    if (! field || obj.nonControl === true)
        return;

    const take = function ()
    {
        const number = Number(field.value.trim().replace(new RegExp(obj.unit ? escapeRegExp(obj.unit) + '$' : '$'), ''));

        if (field.value.trim() === '' || isNaN(number))
        {
            field.value = XvalueText(obj, obj.XcurrentRaw);
            return;
        }

        setter(obj, XclampValue(XrawFromDisplay(obj, number), obj.uimin, obj.uimax));
        field.value = XvalueText(obj, obj.XcurrentRaw);
    };

    field.addEventListener('keydown', function (event) { if (event.key === 'Enter') take(); });
    field.addEventListener('change', take);
}

function escapeRegExp(text)
{
    return String(text).replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

//==============================================================================
// Page start

function XobjectListInit()
{
    for (let i = 0; i < G_objectList.length; ++i)
    {
        const obj = G_objectList[i];

        // A child of the page that writes no entry leaves its place empty.
        if (obj === undefined || obj === null)
            continue;

        obj.XpendingWrite = false;
        obj.Xindex = i;
        obj.Xdecimals = 0;
        obj.XproxyKeys = [];

        if (typeof obj.numParam === 'number')
        {
            const count = Math.max(0, Math.min(obj.numParam, Array.isArray(obj.device) ? obj.device.length : 0));

            for (let p = 0; p < count; ++p)
                obj.XproxyKeys.push(XproxyKeyText(obj.device[p], obj.modName[p], obj.modType[p], obj.modNum[p],
                                                  obj.channel[p], obj.aux[p], obj.param[p]));

            const precision = obj.precision || 0;

            if (precision !== 0)
            {
                for (let p = 0; p <= precision; ++p)
                    if (obj.step < Math.pow(10, p))
                    {
                        obj.Xdecimals = precision - p + 1;
                        break;
                    }

                obj.Xdecimals = Math.min(obj.Xdecimals, precision);
            }

            for (let p = 0; p < count; ++p)
                if (! G_deviceList.some(function (d) { return d.device === obj.device[p]; }))
                    G_deviceList.push({ device: obj.device[p], online: false, countdown: -1 });

            if (Array.isArray(obj.str) && obj.str.length > G_maxListTexts)
            {
                console.warn('XobjectListInit: ' + obj.objName + ' lists more than ' + G_maxListTexts + ' texts; the rest are left out');
                obj.str = obj.str.slice(0, G_maxListTexts);
            }
        }

        switch (G_objectTypes[obj.objType])
        {
            case 'slider': XsliderInit(obj); break;
            case 'label': XlabelInit(obj); break;
            case 'button': XbuttonInit(obj); break;
            case 'meter': XmeterInit(obj); break;
            case 'option': XoptionInit(obj); break;
            case 'dial': XtextDialInit(obj); break;
            case 'image': XimageInit(obj); break;
            case 'led': XledInit(obj); break;
            case 'preset': XpresetButtonInit(obj); break;
            case 'shape': XrectangleInit(obj); break;
            default: alert('XobjectListInit: Invalid Object type: ' + obj.objType); break;
        }
    }

    XrefreshOfflineCovers();
    XenableTouchEvent();
    setInterval(XpeakTimer, 2000);
    setInterval(XdeviceTimer, 1000);

    if (XeventStreamsOffered())
        setTimeout(XopenEventStream, 1000);
    else
        XsetPolling(true);

    XreadPage();
}

//==============================================================================
// Devices

function XdeviceHeartbeat(device)
{
    const record = G_deviceList.find(function (d) { return d.device === device; });

    if (! record)
        return;

    record.countdown = 3;

    if (! record.online)
    {
        record.online = true;
        XrefreshOfflineCovers();
    }
}

function XdeviceTimer()
{
    let changed = false;

    for (const record of G_deviceList)
    {
        if (record.online && record.countdown >= 0)
        {
            record.countdown -= 1;

            if (record.countdown < 0)
            {
                record.online = false;
                changed = true;
            }
        }
    }

    if (changed)
        XrefreshOfflineCovers();
}

function XrefreshOfflineCovers()
{
    for (const obj of G_objectList)
    {
        if (! obj || ! obj.XOff || typeof obj.numParam !== 'number')
            continue;

        const offline = obj.device.slice(0, obj.XproxyKeys.length).some(function (device)
        {
            const record = G_deviceList.find(function (d) { return d.device === device; });
            return record !== undefined && ! record.online;
        });

        obj.XOff.style.visibility = offline ? 'visible' : 'hidden';
    }
}

function XpeakTimer()
{
    for (const obj of G_objectList)
        if (obj && obj.XpeakMeter === true && typeof XupdateMeterPeak === 'function')
            XupdateMeterPeak(obj);
}

//==============================================================================
// Reading

/* Page reads: one at a time, each given up after G_readTimeoutMs (a device program may take up
   to 10 s); a read asked for while one is under way is skipped, the next poll starts another. A
   page that is refused (403) G_loginGoneRefusals times in a row has lost its login: it stops
   reading and says so (XshowLoginGone). */
var G_readInFlight = false;
var G_readTimeoutMs = 15000;
var G_readRefusals = 0;
var G_loginGoneRefusals = 3;
var G_loginGone = false;

function XreadPage()
{
    if (G_readInFlight || G_loginGone)
        return;

    G_readInFlight = true;
    const controller = typeof window.AbortController === 'function' ? new AbortController() : null;
    const timer = controller === null ? null : setTimeout(function () { controller.abort(); }, G_readTimeoutMs);

    fetch('cgi/XDSPReadPage.php?PAGE=' + encodeURIComponent(G_pageIndex),
          { credentials: 'same-origin', cache: 'no-store', signal: controller === null ? undefined : controller.signal })
        .then(function (reply)
        {
            XnoteReadStatus(reply.status);
            return reply.status === 200 ? reply.text() : null;
        })
        .then(function (text) { if (text !== null) XprocessReplyText(text); })
        .catch(function () {})
        .then(function ()
        {
            if (timer !== null)
                clearTimeout(timer);

            G_readInFlight = false;
        });
}

/* Counts refusals in a row of the page's reads and streams: any other answer starts over. */
function XnoteReadStatus(status)
{
    G_readRefusals = status === 403 ? G_readRefusals + 1 : 0;

    if (G_readRefusals >= G_loginGoneRefusals && ! G_loginGone)
        XshowLoginGone();
}

/* The page's login has gone (a logout, an expired session): no more reads or streams; a notice
   under the page header leads to the page's login. */
function XshowLoginGone()
{
    G_loginGone = true;
    XsetPolling(false);

    if (G_streamRetryTimer !== null)
        clearTimeout(G_streamRetryTimer);

    G_streamRetryTimer = null;

    if (G_eventStream !== null)
        G_eventStream.controller.abort();

    G_eventStream = null;

    for (const record of G_deviceList)
        record.online = false;

    XrefreshOfflineCovers();

    const notice = document.createElement('div');
    notice.className = 'XMessage XLoginGone';
    notice.id = 'XLoginGone';
    const link = document.createElement('a');
    link.textContent = 'Please enter password for control page';
    link.href = 'cgi/XLogin.php?PAGE=' + window.location.pathname.split('/').pop();
    notice.appendChild(link);
    document.body.appendChild(notice);
}

/* The value events come as a server-sent event stream, read through fetch so that a refusal's
   status and Retry-After are seen. While the page has no stream (refused: the server's streams
   are all taken, or this address holds its share; or ended) it reads the page every second (one
   read at a time, XreadPage), and it asks for a stream again when the refusal said, or soon
   after a stream ended. */
var G_eventStream = null;
var G_pollTimer = null;
var G_streamRetryTimer = null;
var G_streamFailures = 0;
var G_pageHidden = false;

function XeventStreamsOffered()
{
    return typeof window.fetch === 'function' && typeof window.AbortController === 'function' && typeof window.TextDecoder === 'function'
           && typeof window.ReadableStream === 'function';
}

function XsetPolling(on)
{
    on = on && ! G_loginGone;
    G_pollMode = on;

    if (on && G_pollTimer === null)
        G_pollTimer = setInterval(XreadPage, 1000);
    else if (! on && G_pollTimer !== null)
    {
        clearInterval(G_pollTimer);
        G_pollTimer = null;
    }
}

/* Seconds to wait before asking again: the refusal's Retry-After (1 to 300), otherwise 2 s
   doubling with each failure in a row up to 60 s; a little more at random, so that pages
   refused together do not come back together. */
function XstreamRetryDelay(reply)
{
    const header = reply ? Number(reply.headers.get('Retry-After')) : NaN;
    const seconds = header >= 1 ? Math.min(header, 300) : Math.min(60, 2 * Math.pow(2, Math.min(G_streamFailures, 5)));
    return (seconds + Math.random() * Math.min(5, seconds / 2)) * 1000;
}

function XopenEventStream()
{
    if (G_eventStream !== null || G_pageHidden || G_loginGone)
        return;

    if (G_streamRetryTimer !== null)
    {
        clearTimeout(G_streamRetryTimer);
        G_streamRetryTimer = null;
    }

    const controller = new AbortController();
    const stream = { controller: controller, reply: null };
    G_eventStream = stream;

    const ended = function ()
    {
        if (G_eventStream !== stream)
            return;

        G_eventStream = null;
        XsetPolling(true);

        if (! G_pageHidden && ! G_loginGone)
            G_streamRetryTimer = setTimeout(XopenEventStream, XstreamRetryDelay(stream.reply));

        G_streamFailures += 1;
    };

    fetch('cgi/XDSPUpdate.php?PAGE=' + encodeURIComponent(G_pageIndex),
          { credentials: 'same-origin', cache: 'no-store', headers: { Accept: 'text/event-stream' }, signal: controller.signal })
        .then(function (reply)
        {
            XnoteReadStatus(reply.status);

            if (reply.status !== 200 || ! reply.body)
            {
                stream.reply = reply;
                return null;
            }

            XsetPolling(false);
            G_streamFailures = 0;
            return XreadEventStream(reply.body.getReader(), stream);
        })
        .catch(function () {})
        .then(ended);
}

/* Reads a server-sent event stream: events are separated by an empty line, their "data:" lines
   joined by line feeds are the event's data; other fields and comments are passed over. */
function XreadEventStream(reader, stream)
{
    const decoder = new TextDecoder();
    let text = '';

    const next = function (part)
    {
        if (part.done || G_eventStream !== stream)
            return null;

        text += decoder.decode(part.value, { stream: true }).replace(/\r\n?/g, '\n');

        for (let end = text.indexOf('\n\n'); end >= 0; end = text.indexOf('\n\n'))
        {
            const data = text.substring(0, end).split('\n').filter(function (line) { return line.startsWith('data:'); })
                             .map(function (line) { return line.substring(line.charAt(5) === ' ' ? 6 : 5); });
            text = text.substring(end + 2);

            if (data.length > 0)
                XprocessServerEvent(data.join('\n'));
        }

        // An event never ends in a stream that does not keep to the format: it is not kept for ever.
        if (text.length > 1048576)
            return null;

        return reader.read().then(next);
    };

    return reader.read().then(next);
}

// A page kept for going back must not hold its pipe on the device; it opens a new one when shown again.
window.addEventListener('pagehide', function ()
{
    G_pageHidden = true;

    if (G_eventStream !== null)
        G_eventStream.controller.abort();

    G_eventStream = null;

    if (G_streamRetryTimer !== null)
        clearTimeout(G_streamRetryTimer);

    G_streamRetryTimer = null;
});
window.addEventListener('pageshow', function (event)
{
    G_pageHidden = false;

    if (event.persisted && XeventStreamsOffered())
        XopenEventStream();
});

function XprocessServerEvent(data)
{
    if (typeof DOMParser !== 'function')
    {
        XbrowserAlert('XBaseCore->XprocessServerEvent: Browser does not support XML parsing. Cannot process server side event!');
        return;
    }

    XprocessReplyText(data);
}

function XprocessReplyText(text)
{
    const document_ = new DOMParser().parseFromString(text, 'text/xml');

    if (document_.getElementsByTagName('parsererror').length > 0)
        return;

    XprocessReplyDocument(document_);
}

function XprocessReplyDocument(reply)
{
    if (reply.getElementsByTagName('ERROR').length > 0)
        return;

    for (const beat of Array.from(reply.getElementsByTagName('HEARTBEAT')))
        XdeviceHeartbeat(parseInt(String(beat.getAttribute('DEV')).replace(/^0x/i, ''), 16));

    for (const element of Array.from(reply.getElementsByTagName('DSP')))
    {
        const device = parseInt(String(element.getAttribute('DEV')).replace(/^0x/i, ''), 16);
        const attribute = function (name) { const v = element.getAttribute(name); return v === null ? '' : v; };
        const value = Number(element.getAttribute('V') === null ? NaN : element.getAttribute('V'));

        if (isNaN(value))
            alert('Error in processing XML data value is Null: DEV=' + attribute('DEV') + ' NAME=' + attribute('NAME') + ' MT=' + attribute('MT')
                  + ' MOD=' + attribute('MOD') + ' CH=' + attribute('CH') + ' AUX=' + attribute('AUX') + ' PARAM=' + attribute('PARAM'));
        else if (G_pollMode)
            XdeviceHeartbeat(device);

        const key = XproxyKeyText(device, attribute('NAME'), attribute('MT'), attribute('MOD'), attribute('CH'), attribute('AUX'),
                                  attribute('PARAM'));

        for (const obj of G_objectList)
            if (obj && obj.XproxyKeys && obj.XproxyKeys.indexOf(key) >= 0)
                XupdateControlObjectValue(obj, XclampValue(value, obj.min, obj.max));
    }
}

function XupdateControlObjectValue(obj, value)
{
    switch (G_objectTypes[obj.objType])
    {
        case 'shape': case 'label': case 'image': return;
        case 'slider': if (! obj.XpendingWrite) XupdateSliderValue(obj, value); return;
        case 'button': if (! obj.XpendingWrite) XupdateButtonValue(obj, value); return;
        case 'meter': if (! obj.XpendingWrite) XupdateMeterValue(obj, value); return;
        case 'option': if (! obj.XpendingWrite) XupdateOptionValue(obj, value); return;
        case 'dial': if (! obj.XpendingWrite) XupdateDialValue(obj, value); return;
        case 'led': if (! obj.XpendingWrite) XupdateLedValue(obj, value); return;
        case 'preset': if (! obj.XpendingWrite) XupdatePresetButtonValue(obj, value); return;
        default: alert('XupdateControlObjectValue: Invalid Object type: ' + obj.objType);
    }
}

//==============================================================================
// Writing

/* Queues an entry whose new value is to be written: changes within 150 ms go out as one write
   of the latest value. */
function XqueueControlObject(obj)
{
    if (G_writeQueue.indexOf(obj) >= 0)
        return;

    G_writeQueue.push(obj);
    obj.XpendingWrite = true;
    setTimeout(XprocessWriteQueue, 150);
}

function XprocessWriteQueue()
{
    const obj = G_writeQueue.shift();

    if (! obj)
        return;

    for (let p = 0; p < obj.XproxyKeys.length; ++p)
        XwriteParameter(obj, p, obj.device[p], obj.XcurrentRaw);

    obj.XpendingWrite = false;
}

function XsessionToken()
{
    const match = document.cookie.match(/(?:^|;\s*)XTOKEN=([0-9a-f]+)/);
    return match ? match[1] : '';
}

function XwriteParameter(obj, p, device, value)
{
    const body = new URLSearchParams();
    body.set('DEV', '0x' + Number(device).toString(16).toUpperCase());
    body.set('NAME', obj.modName[p]);
    body.set('MT', obj.modType[p]);
    body.set('MOD', obj.modNum[p]);
    body.set('CH', obj.channel[p]);
    body.set('AUX', obj.aux[p]);
    body.set('PARAM', obj.param[p]);
    body.set('V', value);
    body.set('TIME', Date.now());
    body.set('TOKEN', XsessionToken());

    fetch('cgi/XDSPWrite.php', { method: 'POST', body: body, credentials: 'same-origin', cache: 'no-store' })
        .then(function (reply) { return reply.text(); })
        .then(function (text)
        {
            const reply = new DOMParser().parseFromString(text, 'text/xml');

            if (reply.getElementsByTagName('parsererror').length === 0 && reply.getElementsByTagName('ERROR').length > 0)
                alert('Failed to update DSP parameter!');
        })
        .catch(function () {});
}

//==============================================================================
// Touch

function XenableTouchEvent()
{
    if (typeof document.addEventListener !== 'function')
    {
        XbrowserAlert('XBaseCore->xenableTouchEvent: Browser does not support add event listener. Abort!');
        return;
    }

    const translate = function (event)
    {
        const touch = event.changedTouches[0];
        const type = { touchstart: 'mousedown', touchmove: 'mousemove', touchend: 'mouseup' }[event.type];
        const mouse = new MouseEvent(type, { bubbles: true, cancelable: true, view: window, screenX: touch.screenX, screenY: touch.screenY,
                                             clientX: touch.clientX, clientY: touch.clientY, button: 0 });
        touch.target.dispatchEvent(mouse);

        if (G_touchScrollOff)
            event.preventDefault();
    };

    for (const type of ['touchstart', 'touchmove', 'touchend'])
        document.addEventListener(type, translate, { capture: true, passive: false });
}

function XsetTouchScroll(on)
{
    G_touchScrollOff = ! on;
}

/* User input: shows the value at once and queues the entry for writing; an unchanged value
   is not written unless always is set. */
function XsetControlValue(obj, value, update, always)
{
    if (value === obj.XcurrentRaw && always !== true)
        return;

    update(obj, value);
    XqueueControlObject(obj);
}
