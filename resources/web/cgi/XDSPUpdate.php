<?php
/* XDSPUpdate.php: the value events of one page as a server-sent event stream. The stream takes
   a named pipe of its own (0600) in the device's pipe folder, into which the device writes every
   value change and heartbeat as one line, and forwards the heartbeats and the values of the
   page's parameters. The pipe is removed when the stream ends; with all 101 pipes taken the
   answer is 503. Streams are only for pages the site has, one address holds at most a few at a
   time (429 beyond) and all addresses together a few more (503 beyond, with room kept for
   logged-in sessions), so that neither one browser nor a few hosts take every pipe and server
   worker; a refusal says when to come back (Retry-After), and the page reads meanwhile. A stream
   opened in a session lasts only as long as the session: it ends soon after a logout, a new
   login or the session's end, and while it runs the browser counts as heard. */
declare(strict_types=1);
require __DIR__ . '/XLogin.php';

const X_PIPE_COUNT = 101;
const X_STREAM_SECONDS = 3600;
const X_STREAM_RETRY_SECONDS = 10;
const X_STREAM_SESSION_TOUCH_SECONDS = 60;

$page = xpage_index($_GET);

if (! xpage_exists($page))
    xfail(404, 'No such page');

xsession();

if (! xpage_open($page, xprotected_pages()))
    xfail(403, 'Forbidden');

$sessionFile = xsession_known() ? xsession_file() : '';
[$slot, $why] = xtake_stream_slot(xlogged_in());

if ($slot === null)
{
    header('Retry-After: ' . X_STREAM_RETRY_SECONDS);

    if ($why === 'client')
        xfail(429, 'Too many event streams from this address');

    xfail(503, 'All event streams are taken');
}

$keys = xpage_parameters($page);
$path = null;
$numbers = range(0, X_PIPE_COUNT - 1);
shuffle($numbers);
$old = umask(077);

foreach ($numbers as $number)
{
    $candidate = X_PIPES . '/pipe' . $number;

    if (! file_exists($candidate) && @posix_mkfifo($candidate, 0600))
    {
        $path = $candidate;
        break;
    }
}

umask($old);

if ($path === null)
{
    header('Retry-After: ' . X_STREAM_RETRY_SECONDS);
    xfail(503, 'unable to create fifo: all event pipes are taken');
}

register_shutdown_function(function () use ($path) { @unlink($path); });
ignore_user_abort(true);
set_time_limit(0);
$pipe = @fopen($path, 'r+');

if ($pipe === false)
    xfail(500, 'unable to open the fifo');

header('Content-Type: text/event-stream');
header('Cache-Control: no-cache, no-store');
header('X-Accel-Buffering: no');
while (ob_get_level() > 0)
    ob_end_flush();

/* True while the stream's session lasts (always without one); a browser that keeps its page
   open is heard, so the session's clock is set once a minute. */
$touched = time();
$sessionLasts = function () use ($sessionFile, &$touched): bool
{
    if ($sessionFile === '')
        return true;

    clearstatcache(true, $sessionFile);
    $heard = @filemtime($sessionFile);

    if ($heard === false || $heard < time() - X_SESSION_SECONDS)
        return false;

    if (time() - $touched >= X_STREAM_SESSION_TOUCH_SECONDS)
    {
        $touched = time();
        @touch($sessionFile);
    }

    return true;
};

$end = time() + X_STREAM_SECONDS;
echo ": open\n\n";
flush();

while (time() < $end && ! connection_aborted())
{
    $read = [$pipe];
    $none = null;
    $event = null;
    $quiet = @stream_select($read, $none, $none, 1) !== 1;

    if (! $quiet)
    {
        $line = fgets($pipe, 65536);

        if ($line === false)
            break;

        $line = trim($line);

        if (xelement($line, 'HEARTBEAT') !== null && xelement($line, 'DSP') === null)
        {
            $beat = xelement($line, 'HEARTBEAT');

            if (preg_match('/^(0x)?[0-9A-Fa-f]{1,16}$/', $beat['DEV'] ?? '') === 1)
                $event = '<HEARTBEAT DEV="0x' . xdevice_key($beat['DEV']) . '"/>';
        }
        else
        {
            $event = xpage_value($line, $keys);
        }
    }

    // Checked before every value it would carry, and at least once a second.
    if (! $sessionLasts())
        break;

    if ($event !== null)
        echo 'data: ', $event, "\n\n";
    else if ($quiet)
        echo ": keep-alive\n\n";

    flush();
}

fclose($pipe);
