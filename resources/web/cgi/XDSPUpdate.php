<?php
/* XDSPUpdate.php: the value events of one page as a server-sent event stream. The stream takes
   a named pipe of its own (0600) in the device's pipe folder, into which the device writes every
   value change and heartbeat as one line, and forwards the heartbeats and the values of the
   page's parameters. The pipe is removed when the stream ends; with all 101 pipes taken the
   answer is 503. Streams are only for pages the site has, one address holds at most a few at a
   time (429 beyond) and all addresses together a few more (503 beyond, with room kept for
   logged-in sessions), so that neither one browser nor a few hosts take every pipe and server
   worker. */
declare(strict_types=1);
require __DIR__ . '/XLogin.php';

const X_PIPE_COUNT = 101;
const X_STREAM_SECONDS = 3600;

$page = xpage_index($_GET);

if (! xpage_exists($page))
    xfail(404, 'No such page');

xsession();

if (! xpage_open($page, xprotected_pages()))
    xfail(403, 'Forbidden');

[$slot, $why] = xtake_stream_slot(xlogged_in());

if ($slot === null && $why === 'client')
    xfail(429, 'Too many event streams from this address');

if ($slot === null)
{
    header('Retry-After: 30');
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
    xfail(503, 'unable to create fifo: all event pipes are taken');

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

$end = time() + X_STREAM_SECONDS;
echo ": open\n\n";
flush();

while (time() < $end && ! connection_aborted())
{
    $read = [$pipe];
    $none = null;

    if (@stream_select($read, $none, $none, 1) === 1)
    {
        $line = fgets($pipe, 65536);

        if ($line === false)
            break;

        $line = trim($line);

        if (xelement($line, 'HEARTBEAT') !== null && xelement($line, 'DSP') === null)
        {
            $beat = xelement($line, 'HEARTBEAT');

            if (preg_match('/^(0x)?[0-9A-Fa-f]{1,16}$/', $beat['DEV'] ?? '') === 1)
                echo 'data: <HEARTBEAT DEV="0x', xdevice_key($beat['DEV']), "\"/>\n\n";
        }
        else if (($element = xpage_value($line, $keys)) !== null)
        {
            echo 'data: ', $element, "\n\n";
        }
    }
    else
    {
        echo ": keep-alive\n\n";
    }

    flush();
}

fclose($pipe);
