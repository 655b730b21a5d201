<?php
/* XLogin.php: the gate of every control page, and the helpers the other server pages share
   (they include this file). A page with a password is entered once per browser session; the
   other server pages serve a parameter only when a page that the site's webserver.conf lists
   it on is open to this session. */
declare(strict_types=1);

const X_CONF = __DIR__ . '/../../conf';
const X_BIN = __DIR__ . '/../../bin';
const X_PIPES = __DIR__ . '/../../tmp/pipe';
const X_STATE = __DIR__ . '/../../tmp/web';
const X_MIN_ROUNDS = 1000;
const X_MAX_ROUNDS = 10000000;

/* Sessions live in a folder of the site's own, so that they expire whatever the server's PHP
   settings say: 30 minutes after a browser was last heard (a page polls every second). */
const X_SESSION_SECONDS = 1800;
const X_SESSION_SWEEP_COUNT = 200;

/* Wrong passwords from one address: the first few are answered at once; from the fifth on, the
   address waits 5 s before its next try, and twice as long after each further wrong one, up to
   five minutes. */
const X_FREE_LOGIN_FAILURES = 5;
const X_FIRST_LOGIN_WAIT_SECONDS = 5;
const X_MAX_LOGIN_WAIT_SECONDS = 300;
const X_LOGIN_MEMORY_SECONDS = 3600;

/* Event streams one address may hold at a time: each one holds a server worker for as long as
   the page is open. */
const X_STREAMS_PER_CLIENT = 2;

function xfail(int $status, string $text): void
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=utf-8');
    header('X-Content-Type-Options: nosniff');
    echo $text, "\n";
    exit;
}

function xsite_path(): string
{
    $path = dirname(dirname($_SERVER['SCRIPT_NAME'] ?? '/cgi/x.php'));
    return rtrim(str_replace('\\', '/', $path), '/') . '/';
}

function xstate_folder(string $name): string
{
    $folder = X_STATE . '/' . $name;

    if (! is_dir($folder))
        @mkdir($folder, 0700, true);

    return $folder;
}

function xclient_key(): string
{
    return hash('sha256', (string) ($_SERVER['REMOTE_ADDR'] ?? ''));
}

function xhas_session(): bool
{
    return isset($_COOKIE[session_name()]) && preg_match('/^[A-Za-z0-9,-]{1,128}$/', (string) $_COOKIE[session_name()]) === 1;
}

/* Starts (or joins) the session and hands the page scripts its write token as a cookie. Only the
   gate ($create) makes a new session; every other page joins the browser's session when it has
   one and otherwise runs with an empty one, so a stream of requests without a cookie (or with an
   invented one) leaves nothing behind. The session is closed for writing at once unless
   $keepOpen: an open session would hold up every other request of the browser. */
function xsession(bool $keepOpen = false, bool $create = false): void
{
    $folder = xstate_folder('sessions');
    ini_set('session.save_path', $folder);
    ini_set('session.use_strict_mode', '1');
    ini_set('session.gc_maxlifetime', (string) X_SESSION_SECONDS);
    ini_set('session.gc_probability', '1');
    ini_set('session.gc_divisor', '100');
    session_set_cookie_params(['path' => xsite_path(), 'httponly' => true, 'samesite' => 'Strict']);

    $known = xhas_session() && is_file($folder . '/sess_' . $_COOKIE[session_name()]);

    if (! $known && ! $create)
    {
        $_SESSION = ['token' => '', 'entered' => []];
        return;
    }

    // A new session is the moment to sweep expired ones when many have gathered, whatever the
    // server's sweep odds are.
    if (! $known && count(glob($folder . '/sess_*', GLOB_NOSORT) ?: []) >= X_SESSION_SWEEP_COUNT)
        ini_set('session.gc_probability', '100');

    session_start();

    if (! isset($_SESSION['token']) || ! is_string($_SESSION['token']))
        $_SESSION['token'] = bin2hex(random_bytes(16));

    if (! isset($_SESSION['entered']) || ! is_array($_SESSION['entered']))
        $_SESSION['entered'] = [];

    setcookie('XTOKEN', $_SESSION['token'], ['path' => xsite_path(), 'samesite' => 'Strict']);

    if (! $keepOpen)
        session_write_close();
}

/* True when the site has page $page: the site writes one object list per page. A page that
   does not exist is not an open page. */
function xpage_exists(int $page): bool
{
    return $page >= 0 && is_file(dirname(__DIR__) . '/javascript/XObjectList_' . $page . '.js');
}

/* The wrong-password record of this address, locked for the caller: [handle, failures, until]. */
function xlogin_record(): array
{
    $handle = @fopen(xstate_folder('logins') . '/' . xclient_key(), 'c+');

    if ($handle === false)
        return [null, 0, 0];

    flock($handle, LOCK_EX);

    // An address that has made no wrong guess for an hour starts over.
    if ((fstat($handle)['mtime'] ?? 0) < time() - X_LOGIN_MEMORY_SECONDS)
        return [$handle, 0, 0];

    $fields = explode(' ', trim((string) stream_get_contents($handle)));
    return [$handle, (int) ($fields[0] ?? 0), (int) ($fields[1] ?? 0)];
}

function xlogin_store($handle, int $failures, int $until): void
{
    if ($handle === null)
        return;

    ftruncate($handle, 0);
    rewind($handle);
    fwrite($handle, $failures . ' ' . $until);
    fflush($handle);
    flock($handle, LOCK_UN);
    fclose($handle);
}

/* Holds one of this address's event-stream slots until the request ends; null when all are
   taken. */
function xtake_stream_slot()
{
    $folder = xstate_folder('streams');

    for ($slot = 0; $slot < X_STREAMS_PER_CLIENT; ++$slot)
    {
        $handle = @fopen($folder . '/' . xclient_key() . '-' . $slot, 'c');

        if ($handle === false)
            continue;

        if (flock($handle, LOCK_EX | LOCK_NB))
            return $handle;

        fclose($handle);
    }

    return null;
}

function xread_conf(string $name): string
{
    $text = @file_get_contents(X_CONF . '/' . $name);
    return $text === false ? '' : $text;
}

/* The protected pages: page index => ['file' => page file name, 'password' => stored form]. */
function xprotected_pages(): array
{
    $pages = [];
    preg_match_all('#<PAGE>\s*<PAGE_NAME>([^<]*)</PAGE_NAME>\s*<PAGE_INDEX>(-?\d{1,9})</PAGE_INDEX>\s*<PASSWORD>([^<]*)</PASSWORD>\s*</PAGE>#',
                   xread_conf('password.conf'), $records, PREG_SET_ORDER);

    foreach ($records as $record)
        $pages[(int) $record[2]] = ['file' => html_entity_decode($record[1], ENT_XML1 | ENT_QUOTES, 'UTF-8'),
                                    'password' => $record[3]];

    return $pages;
}

function xpage_open(int $page, array $protected): bool
{
    return ! isset($protected[$page]) || ! empty($_SESSION['entered'][$page]);
}

function xdevice_key(string $hex): string
{
    $digits = ltrim(strtoupper(preg_replace('/^0x/i', '', $hex)), '0');
    return $digits === '' ? '0' : $digits;
}

function xparameter_key(string $dev, string $name, string $mt, string $mod, string $ch, string $aux, string $param): string
{
    return implode('|', [xdevice_key($dev), $name, (string) (int) $mt, (string) (int) $mod, (string) (int) $ch, (string) (int) $aux,
                         (string) (int) $param]);
}

/* Every parameter of the site: key => list of page indexes. */
function xsite_parameters(): array
{
    $parameters = [];
    preg_match_all('#<DSP DEV="0x([0-9A-F]{1,16})" NAME="([^"]*)" MT="(\d{1,3})" MOD="(\d{1,5})" CH="(\d{1,3})" AUX="(\d{1,3})" PARAM="(\d{1,3})" PAGE="([-0-9, ]*)" ></DSP>#',
                   xread_conf('webserver.conf'), $lines, PREG_SET_ORDER);

    foreach ($lines as $l)
    {
        $name = html_entity_decode($l[2], ENT_XML1 | ENT_QUOTES, 'UTF-8');
        $pages = array_map('intval', array_filter(array_map('trim', explode(',', $l[8])), 'strlen'));
        $parameters[xparameter_key($l[1], $name, $l[3], $l[4], $l[5], $l[6], $l[7])] = $pages;
    }

    return $parameters;
}

/* The keys of the parameters a page shows. */
function xpage_parameters(int $page): array
{
    $keys = [];

    foreach (xsite_parameters() as $key => $pages)
        if (in_array($page, $pages, true))
            $keys[$key] = true;

    return $keys;
}

/* True when some page that lists the parameter is open to this session. */
function xparameter_open(string $key, array $protected): bool
{
    foreach (xsite_parameters()[$key] ?? [] as $page)
        if (xpage_open($page, $protected))
            return true;

    return false;
}

function xquery(array $source, string $name, string $pattern): string
{
    $value = $source[$name] ?? null;

    if (! is_string($value) || preg_match($pattern, $value) !== 1)
        xfail(400, 'Bad request: ' . $name);

    return $value;
}

function xbyte(array $source, string $name): string
{
    $value = xquery($source, $name, '/^\d{1,3}$/');

    if ((int) $value > 255)
        xfail(400, 'Bad request: ' . $name);

    return (string) (int) $value;
}

function xmodule(array $source): string
{
    $value = xquery($source, 'MOD', '/^\d{1,5}$/');

    if ((int) $value > 65535)
        xfail(400, 'Bad request: MOD');

    return (string) (int) $value;
}

function xdevice(array $source): string
{
    return xquery($source, 'DEV', '/^(0[xX])?[0-9A-Fa-f]{1,16}$/');
}

function xname(array $source): string
{
    return xquery($source, 'NAME', '/^[A-Za-z0-9_]{1,16}$/');
}

function xpage_index(array $source): int
{
    return (int) xquery($source, 'PAGE', '/^-?\d{1,9}$/');
}

/* Runs a device program with its arguments (no shell) and answers its output lines, or null
   when it could not be started or failed. Its error output goes nowhere: a pipe that nobody
   reads fills after 64 KiB and the program would then wait on it for ever, holding this
   request (and the browser's next poll) with it. */
function xrun(string $program, array $arguments): ?array
{
    $process = @proc_open(array_merge([X_BIN . '/' . $program], $arguments),
                          [0 => ['pipe', 'r'], 1 => ['pipe', 'w'], 2 => ['file', '/dev/null', 'w']], $pipes);

    if (! is_resource($process))
        return null;

    fclose($pipes[0]);
    $output = stream_get_contents($pipes[1], 4 * 1024 * 1024);
    fclose($pipes[1]);
    $status = proc_close($process);

    if ($status !== 0 || $output === false)
        return null;

    return preg_split('/\r?\n/', $output, -1, PREG_SPLIT_NO_EMPTY);
}

/* The attributes of the first element called $tag in a line, or null. */
function xelement(string $line, string $tag): ?array
{
    if (preg_match('#<' . $tag . '\b([^>]*)/?>#', $line, $match) !== 1)
        return null;

    preg_match_all('/([A-Z]+)="([^"]*)"/', $match[1], $pairs, PREG_SET_ORDER);
    $attributes = [];

    foreach ($pairs as $pair)
        $attributes[$pair[1]] = html_entity_decode($pair[2], ENT_XML1 | ENT_QUOTES, 'UTF-8');

    return $attributes;
}

/* A DSP element of a device program's line, rebuilt from checked attributes, when the page's
   parameters hold it; null otherwise. */
function xpage_value(string $line, array $keys): ?string
{
    $a = xelement($line, 'DSP');

    if ($a === null)
        return null;

    foreach (['DEV', 'NAME', 'MT', 'MOD', 'CH', 'AUX', 'PARAM', 'V'] as $name)
        if (! isset($a[$name]))
            return null;

    if (preg_match('/^(0x)?[0-9A-Fa-f]{1,16}$/', $a['DEV']) !== 1 || preg_match('/^-?\d{1,11}$/', $a['V']) !== 1)
        return null;

    $key = xparameter_key($a['DEV'], $a['NAME'], $a['MT'], $a['MOD'], $a['CH'], $a['AUX'], $a['PARAM']);

    if (! isset($keys[$key]))
        return null;

    return sprintf('<DSP DEV="0x%s" NAME="%s" MT="%d" MOD="%d" CH="%d" AUX="%d" PARAM="%d" V="%d"></DSP>', xdevice_key($a['DEV']),
                   htmlspecialchars($a['NAME'], ENT_XML1 | ENT_QUOTES), (int) $a['MT'], (int) $a['MOD'], (int) $a['CH'], (int) $a['AUX'],
                   (int) $a['PARAM'], (int) $a['V']);
}

function xverify_password(string $password, string $stored): bool
{
    $parts = explode('$', $stored);

    if (count($parts) !== 4 || $parts[0] !== 'pbkdf2-sha256' || preg_match('/^\d{1,8}$/', $parts[1]) !== 1
        || preg_match('/^([0-9a-f]{2})+$/', $parts[2]) !== 1 || preg_match('/^[0-9a-f]{64}$/', $parts[3]) !== 1)
        return false;

    $rounds = (int) $parts[1];

    if ($rounds < X_MIN_ROUNDS || $rounds > X_MAX_ROUNDS)
        return false;

    return hash_equals($parts[3], hash_pbkdf2('sha256', $password, hex2bin($parts[2]), $rounds, 64));
}

function xanswer_page(string $title, string $body): void
{
    header('Content-Type: text/html; charset=utf-8');
    header('Cache-Control: no-store');
    echo "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>", htmlspecialchars($title), "</title>\n",
         "<link rel=\"stylesheet\" href=\"../styles/XHome.css\" />\n</head>\n<body bgcolor=\"black\">\n", $body, "</body>\n</html>\n";
    exit;
}

//==============================================================================
// The gate (only when this file is the page asked for)

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === realpath(__FILE__))
{
    if (($_GET['LOGOUT'] ?? '') === '1')
    {
        xsession(true);

        if (session_status() === PHP_SESSION_ACTIVE)
        {
            $_SESSION = [];
            session_destroy();
        }

        setcookie(session_name(), '', ['expires' => 1, 'path' => xsite_path()]);
        setcookie('XTOKEN', '', ['expires' => 1, 'path' => xsite_path()]);
        header('Location: ../index.html', true, 303);
        exit;
    }

    $page = xquery($_GET, 'PAGE', '/^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,250}\.html$/');

    if (! is_file(dirname(__DIR__) . '/' . $page))
        xfail(400, 'Bad request: PAGE');

    xsession(true, true);
    $index = null;
    $stored = '';

    foreach (xprotected_pages() as $number => $record)
        if ($record['file'] === $page)
        {
            $index = $number;
            $stored = $record['password'];
        }

    $pageText = htmlspecialchars($page);
    $address = 'XLogin.php?PAGE=' . rawurlencode($page);

    if (isset($_POST['password']) && $index !== null)
    {
        // Guesses are slowed per address; a try while the address waits is not even checked.
        [$record, $failures, $until] = xlogin_record();

        if (time() < $until)
        {
            xlogin_store($record, $failures, $until);
            session_write_close();
            http_response_code(429);
            header('Retry-After: ' . ($until - time()));
            xanswer_page('Login Error', "<div class=\"XHeader\">\n<p>Too many wrong passwords: try again in " . ($until - time())
                         . " seconds</p></div>\n<div class=\"XButtonList\" align=\"center\">\n"
                         . "<input class=\"XPageButton\" type=\"button\" value=\"Home\" onClick=\"window.location='../index.html'\">\n</div>\n");
        }

        if (! is_string($_POST['password']) || ! xverify_password($_POST['password'], $stored))
        {
            ++$failures;
            $over = $failures - X_FREE_LOGIN_FAILURES;
            xlogin_store($record, $failures,
                         $over < 0 ? 0 : time() + min(X_MAX_LOGIN_WAIT_SECONDS, X_FIRST_LOGIN_WAIT_SECONDS << min($over, 16)));
            session_write_close();
            xanswer_page('Login Error', "<div class=\"XHeader\">\n<p>Incorrect Password</p></div>\n<div class=\"XButtonList\" align=\"center\">\n"
                         . "<input class=\"XPageButton\" type=\"button\" value=\"Back\" onClick=\"history.back()\">\n"
                         . "<input class=\"XPageButton\" type=\"button\" value=\"Home\" onClick=\"window.location='../index.html'\">\n</div>\n");
        }

        xlogin_store($record, 0, 0);
        session_regenerate_id(true);
        $_SESSION['entered'][$index] = true;
        $_SESSION['token'] = bin2hex(random_bytes(16));
        setcookie('XTOKEN', $_SESSION['token'], ['path' => xsite_path(), 'samesite' => 'Strict']);
    }

    $entered = $index === null || ! empty($_SESSION['entered'][$index]);
    session_write_close();

    if (! $entered)
        xanswer_page('Control Page Login', "<div class=\"XHeader\">\n<p>" . $pageText . "</p></div>\n"
                     . "<div class=\"XLoginHeader\">\n<p>Please enter password for control page</p>\n"
                     . "<form method=\"post\" action=\"" . htmlspecialchars($address) . "\">\n"
                     . "<input type=\"password\" name=\"password\" autofocus>\n<input type=\"submit\" value=\"Login\">\n</form>\n</div>\n");

    header('Location: ../' . rawurlencode($page), true, 303);
    exit;
}
