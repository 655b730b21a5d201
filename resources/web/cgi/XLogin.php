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
   settings say: 30 minutes after a browser was last heard (a page polls every second, a page
   with its event stream open is heard once a minute). Only a right password makes one, and a
   browser holds one per page: its new right password replaces its earlier session for the same
   pages (xlogin_session). There are never more than X_SESSION_MAX, and a session still in use is
   never pushed out to make room: when all of them are, a new login waits (503) until one
   expires. Anyone who knows one page's password could otherwise end every other user's session
   by logging in again and again. Nor may the sessions that entered any one page take more than
   X_SESSION_PAGE_MAX places (counted by the pages their tags name, however they were made): a
   new login to a page that holds its share waits the same way, so one page's password, kept
   alive in session after session, leaves the other pages' users the rest of the places. */
const X_SESSION_SECONDS = 1800;
const X_SESSION_MAX = 500;
const X_SESSION_PAGE_MAX = 250;

/* Wrong passwords from one address: the first few are answered at once; from the fifth on, the
   address waits 5 s before its next try, and twice as long after each further wrong one, up to
   five minutes. */
const X_FREE_LOGIN_FAILURES = 5;
const X_FIRST_LOGIN_WAIT_SECONDS = 5;
const X_MAX_LOGIN_WAIT_SECONDS = 300;
const X_LOGIN_MEMORY_SECONDS = 3600;
const X_LOGIN_RECORDS = 1024;

/* Passwords from all addresses together (one LAN host can take dozens of addresses): they are
   checked one at a time, at most one a second, from a short queue that holds one try per
   address. The address with the fewest wrong passwords goes first (the earliest of equals), and
   a newcomer with fewer takes the place of the queue's worst when it is full. Guessing from many
   addresses stays slow, and a user's right password is checked within seconds: no count over
   all addresses ever shuts the gate. A waiting try holds a server worker, hence the few places
   and the bounded wait. */
const X_LOGIN_CHECK_SECONDS = 1.0;
const X_LOGIN_QUEUE_PLACES = 3;
const X_LOGIN_QUEUE_WAIT_SECONDS = 10;

/* The queue is fair among addresses, and a LAN host can take endless fresh ones and keep it
   full. So a browser that has entered a page with its password before is known by a cookie it
   got then (XBROWSER: a random id, the time it was issued and the pages it entered, under a MAC
   keyed from the site secret, HttpOnly and SameSite=Strict) and has the password of such a page
   checked in a lane of its own, ahead of the queue and without its address's wait. Each cookie
   has a few wrong passwords of its own; after them it is locked for an hour and its browser
   waits in the queue like any other. A stolen cookie buys its few guesses and no more; a forged
   one, none. A right password hands the cookie again, issued anew with the page added and with
   its id (so its guesses too), unless it is locked: a browser let in through the queue with a
   locked cookie goes on under a new id that names only the page it entered. Tries in a lane are
   paced per cookie and page, a few at once and then one a second (429 beyond): each one costs a
   password check. One cookie's pace never slows another cookie's, nor the same cookie's tries for
   another page (only copies of one cookie trying one page share a pace): a copy of a user's
   cookie sent with another page's password, however fast, leaves the user's lane for its own
   page as open as before. Its wrong passwords, for any page, still count against the id's one
   count, and once they are spent the user waits in the queue. */
const X_BROWSER_COOKIE = 'XBROWSER';
const X_BROWSER_COOKIE_SECONDS = 90 * 86400;
const X_BROWSER_FAILURES = 5;
const X_BROWSER_PAGES = 64;
const X_BROWSER_TRIES_AT_ONCE = 5;
const X_BROWSER_TRY_MILLISECONDS = 1000;

/* Event streams one address may hold at a time, and all addresses together: each one holds a
   server worker for as long as the page is open, so the total stays well below the server's
   workers. The last X_STREAMS_FOR_LOGGED_IN of them are kept for sessions that entered a page
   with its password. */
const X_STREAMS_PER_CLIENT = 2;
const X_STREAMS_TOTAL = 8;
const X_STREAMS_FOR_LOGGED_IN = 2;

/* How long a device program may take before it is stopped and the request fails. */
if (! defined('X_PROGRAM_SECONDS'))
    define('X_PROGRAM_SECONDS', 10);

function xfail(int $status, string $text): void
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=utf-8');
    header('X-Content-Type-Options: nosniff');
    echo $text, "\n";
    exit;
}

/* The names a request may give in its Host header: every address the device has now (read at
   each request, so a changed address is followed at once), the address the request came in on,
   the device's host name (also with ".local"), "localhost" and the names listed one a line in
   "../../conf/hostnames.conf" (optional: names the site's DNS gives the device). */
function xown_hosts(): array
{
    // A browser resolves "localhost" itself, to its own machine: no other site can take it.
    $hosts = ['localhost' => true];
    $addresses = [(string) ($_SERVER['SERVER_ADDR'] ?? '')];

    // PHP's own server names its listening address only here.
    if (PHP_SAPI === 'cli-server')
        $addresses[] = (string) ($_SERVER['SERVER_NAME'] ?? '');

    if (function_exists('net_get_interfaces'))
        foreach (@net_get_interfaces() ?: [] as $interface)
            foreach ($interface['unicast'] ?? [] as $unicast)
                $addresses[] = (string) ($unicast['address'] ?? '');

    foreach ($addresses as $address)
    {
        $binary = @inet_pton($address);

        if ($binary === false)
            continue;

        $hosts[inet_ntop($binary)] = true;

        // An IPv4 address seen through an IPv6 socket.
        if (strlen($binary) === 16 && substr($binary, 0, 12) === str_repeat("\0", 10) . "\xff\xff")
            $hosts[inet_ntop(substr($binary, 12))] = true;
    }

    $names = preg_split('/\s+/', strtolower((string) gethostname() . ' ' . xread_conf('hostnames.conf')), -1, PREG_SPLIT_NO_EMPTY);

    foreach ($names as $name)
        if (preg_match('/^[a-z0-9]([a-z0-9.-]{0,252})$/', $name) === 1)
        {
            $name = rtrim($name, '.');
            $hosts[$name] = true;

            if (strpos($name, '.') === false)
                $hosts[$name . '.local'] = true;
        }

    return $hosts;
}

/* The host a Host header names, without its port, brackets or final dot, in lower case (an
   address in its standard form); null when the header is no host. */
function xrequest_host(string $header): ?string
{
    $header = strtolower(trim($header));

    if (preg_match('/^\[([0-9a-f:.]+)\](:\d{1,5})?$/', $header, $match) === 1)
        $host = $match[1];
    else if (preg_match('/^([a-z0-9.-]{1,253})(:\d{1,5})?$/', $header, $match) === 1)
        $host = rtrim($match[1], '.');
    else
        return null;

    $binary = @inet_pton($host);
    return $binary === false ? $host : inet_ntop($binary);
}

/* Every server page answers only a request that names this device: a page of another site
   whose name was made to resolve to the device (DNS rebinding) would otherwise read and write
   through a LAN user's browser. */
function xcheck_host(): void
{
    if (PHP_SAPI === 'cli')
        return;

    $host = xrequest_host((string) ($_SERVER['HTTP_HOST'] ?? ''));

    if ($host === null || ! isset(xown_hosts()[$host]))
        xfail(421, 'Misdirected request: this device is not ' . ($host === null ? 'unnamed' : $host));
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

/* The file of the session xsession joined. */
function xsession_file(): string
{
    return xstate_folder('sessions') . '/sess_' . (session_id() !== '' ? session_id() : (string) ($_COOKIE[session_name()] ?? ''));
}

/* True once xsession joined a session the server knows (or made one). */
function xsession_known(): bool
{
    return ! empty($GLOBALS['xSessionKnown']);
}

/* Starts (or joins) the session and hands the page scripts its write token as a cookie. Only a
   right password at the gate ($create) makes a new session; every page joins the browser's
   session when the server knows it and otherwise runs with an empty one, so a stream of
   requests without a cookie (or with an invented one) leaves nothing behind. The session is
   closed for writing at once unless $keepOpen: an open session would hold up every other
   request of the browser. */
function xsession(bool $keepOpen = false, bool $create = false): void
{
    $folder = xstate_folder('sessions');
    ini_set('session.save_path', $folder);
    ini_set('session.use_strict_mode', '1');
    ini_set('session.gc_maxlifetime', (string) X_SESSION_SECONDS);
    ini_set('session.gc_probability', '0');
    session_set_cookie_params(['path' => xsite_path(), 'httponly' => true, 'samesite' => 'Strict']);

    // A session idle for longer than its life is over, swept or not.
    $file = xhas_session() ? $folder . '/sess_' . $_COOKIE[session_name()] : '';
    $known = $file !== '' && is_file($file) && (@filemtime($file) ?: 0) >= time() - X_SESSION_SECONDS;
    $GLOBALS['xSessionKnown'] = $known;

    if (! $known && ! $create)
    {
        $_SESSION = ['token' => '', 'entered' => []];
        return;
    }

    if (! $known && $file !== '' && is_file($file))
        @unlink($file);     // expired: a new session never takes up its data

    session_start();
    $GLOBALS['xSessionKnown'] = true;

    if (! isset($_SESSION['token']) || ! is_string($_SESSION['token']))
        $_SESSION['token'] = bin2hex(random_bytes(16));

    if (! isset($_SESSION['entered']) || ! is_array($_SESSION['entered']))
        $_SESSION['entered'] = [];

    setcookie('XTOKEN', $_SESSION['token'], ['path' => xsite_path(), 'samesite' => 'Strict']);

    if (! $keepOpen)
        session_write_close();
}

/* Makes (or joins) the session of browser $browser (its known-browser id) after its right
   password for $page, filled and written under the sessions' lock: answers 0, or when the folder
   is full of sessions still in use, or the sessions in use that entered $page hold its share
   (X_SESSION_PAGE_MAX), the seconds until the first of those expires (no session is made then;
   $why says which: 'all' or 'page'). A session is tagged with its browser and the pages it
   entered ("id.pages"), and replaces any other of that tag: a browser holds one session per
   page, and a password never ends a session that entered a page it does not open. Joining the
   session the request carries takes no place and waits for none. */
function xlogin_session(string $browser, int $page, string &$why = ''): int
{
    $why = '';
    $folder = xstate_folder('sessions');
    $lock = @fopen(X_STATE . '/sessions.lock', 'c');

    if ($lock === false || ! flock($lock, LOCK_EX))
    {
        error_log('the sessions could not be locked for a new login');
        return X_FIRST_LOGIN_WAIT_SECONDS;
    }

    // The session the request carries is joined (xsession): no place is taken then.
    $carried = xhas_session() ? $folder . '/sess_' . $_COOKIE[session_name()] : '';
    $joins = $carried !== '' && is_file($carried) && (@filemtime($carried) ?: 0) >= time() - X_SESSION_SECONDS;
    $inUse = xsweep_sessions($folder, $joins ? '' : $browser . '.' . $page, $carried);
    $wait = 0;
    $times = array_column($inUse, 0);
    $pageTimes = array_column(array_filter($inUse, function (array $session) use ($page): bool
                                           { return in_array($page, $session[1], true); }), 0);

    if (! $joins && count($times) >= X_SESSION_MAX)
        $why = 'all';
    else if (! $joins && count($pageTimes) >= X_SESSION_PAGE_MAX)
    {
        $why = 'page';
        $times = $pageTimes;
    }

    if ($why !== '')
        $wait = max(1, min(X_MAX_LOGIN_WAIT_SECONDS, min($times) + X_SESSION_SECONDS - time()));

    if ($wait === 0)
    {
        xsession(true, true);
        session_regenerate_id(true);
        $_SESSION['entered'][$page] = true;
        $entered = array_keys(array_filter($_SESSION['entered']));
        sort($entered);
        $_SESSION['browser'] = $browser . '.' . implode('_', $entered);
        $_SESSION['token'] = bin2hex(random_bytes(16));
        setcookie('XTOKEN', $_SESSION['token'], ['path' => xsite_path(), 'samesite' => 'Strict']);

        if ($joins)
            xsweep_sessions($folder, $_SESSION['browser'], $folder . '/sess_' . session_id());

        // Written before the lock is let go, so that the browser's next login finds its tag.
        session_write_close();
    }

    flock($lock, LOCK_UN);
    fclose($lock);
    return $wait;
}

/* Under the sessions' lock: the expired sessions go, and those tagged $tag (none when it is
   empty) but for $keep. Answers, for each of the others but $keep, [the time it was last heard,
   the pages its tag names]. */
function xsweep_sessions(string $folder, string $tag, string $keep): array
{
    $now = time();
    $inUse = [];

    foreach (glob($folder . '/sess_*', GLOB_NOSORT) ?: [] as $file)
    {
        $time = @filemtime($file);

        if ($time === false || $file === $keep)
            continue;

        if ($time < $now - X_SESSION_SECONDS)
        {
            @unlink($file);
            continue;
        }

        $fileTag = xsession_tag($file);

        if ($tag !== '' && $fileTag === $tag)
            @unlink($file);
        else
            $inUse[] = [$time, xsession_tag_pages($fileTag)];
    }

    return $inUse;
}

/* The tag of a session file ("id.pages", in either of PHP's session formats), '' when it has
   none. */
function xsession_tag(string $file): string
{
    $data = @file_get_contents($file, false, null, 0, 65536);

    if (is_string($data) && preg_match('/(?:^|[;{}])(?:browser\||s:7:"browser";)s:\d{1,4}:"([0-9a-f]{1,64}\.-?\d{1,9}(?:_-?\d{1,9})*)";/',
                                      $data, $match) === 1)
        return $match[1];

    return '';
}

/* The pages a session tag names (none for no tag). */
function xsession_tag_pages(string $tag): array
{
    $dot = strpos($tag, '.');
    return $dot === false ? [] : array_map('intval', explode('_', substr($tag, $dot + 1)));
}

/* The write token of a browser without a session (open pages only): a random number and its
   keyed hash under the site's own secret, all hexadecimal. It rides in the XTOKEN cookie, and a
   write must post it back: a page of another site cannot read the cookie, nor make one. */
function xsite_secret(): string
{
    $folder = xstate_folder('secret');
    $path = $folder . '/key';
    $key = @file_get_contents($path);

    if (xwhole_secret($key))
        return $key;

    // Made (or mended) by one request at a time; the others find it whole once they have the lock.
    $lock = @fopen($folder . '/lock', 'c');

    if ($lock === false || ! flock($lock, LOCK_EX))
    {
        error_log('the site secret could not be locked');
        xfail(500, 'No site secret');
    }

    clearstatcache(true, $path);
    $key = @file_get_contents($path);

    if (! xwhole_secret($key))
    {
        if (file_exists($path))
            error_log('the site secret was not whole (' . (is_string($key) ? strlen($key) . ' bytes' : 'unreadable')
                      . ') and is replaced: known browsers and open-page tokens start over');

        $key = xwrite_site_secret($folder, $path);
    }

    flock($lock, LOCK_UN);
    fclose($lock);

    if ($key === null)
        xfail(500, 'No site secret');

    return $key;
}

function xwhole_secret($key): bool
{
    return is_string($key) && preg_match('/^[0-9a-f]{64}$/', $key) === 1;
}

/* A new site secret, written whole or not at all: into a file of its own, then renamed over the
   key (a crash, a power cut or a full disk midway leaves the key as it was). Answers it, or null
   when it could not be written. */
function xwrite_site_secret(string $folder, string $path): ?string
{
    // Left by a write that never finished (the lock is held, so none is under way).
    foreach (glob($folder . '/key.*', GLOB_NOSORT) ?: [] as $stray)
        @unlink($stray);

    $key = bin2hex(random_bytes(32));
    $temporary = $folder . '/key.' . bin2hex(random_bytes(8));
    $handle = @fopen($temporary, 'x');

    if ($handle === false)
    {
        error_log('the site secret could not be written');
        return null;
    }

    // On the disk before it takes the key's name (fsync: PHP 8.1 on).
    $written = chmod($temporary, 0600) && fwrite($handle, $key) === strlen($key) && fflush($handle)
               && (! function_exists('fsync') || fsync($handle));
    fclose($handle);

    if (! $written || ! @rename($temporary, $path))
    {
        @unlink($temporary);
        error_log('the site secret could not be written');
        return null;
    }

    return $key;
}

function xopen_token(): string
{
    $nonce = bin2hex(random_bytes(16));
    return $nonce . hash_hmac('sha256', $nonce, xsite_secret());
}

function xopen_token_valid(string $token): bool
{
    if (preg_match('/^[0-9a-f]{96}$/', $token) !== 1)
        return false;

    return hash_equals(hash_hmac('sha256', substr($token, 0, 32), xsite_secret()), substr($token, 32));
}

/* True when $posted is this browser's write token: its session's, or without one an open-page
   token that is also the browser's XTOKEN cookie. */
function xwrite_token_valid(string $posted): bool
{
    if (xsession_known())
        return $_SESSION['token'] !== '' && hash_equals($_SESSION['token'], $posted);

    $cookie = $_COOKIE['XTOKEN'] ?? null;
    return is_string($cookie) && hash_equals($cookie, $posted) && xopen_token_valid($posted);
}

function xsession_close(): void
{
    if (session_status() === PHP_SESSION_ACTIVE)
        session_write_close();
}

/* True when this session entered some page with its password. */
function xlogged_in(): bool
{
    foreach ($_SESSION['entered'] ?? [] as $entered)
        if ($entered)
            return true;

    return false;
}

/* True when the site has page $page: the site writes one object list per page. A page that
   does not exist is not an open page. */
function xpage_exists(int $page): bool
{
    return $page >= 0 && is_file(dirname(__DIR__) . '/javascript/XObjectList_' . $page . '.js');
}

/* An address's wrong-password record, locked for the caller: [handle, failures, until, 0, the
   record's words]. Only a try whose turn has come makes one ($create; a right password removes
   it again); without one the handle is null and the address has no wrong password remembered.
   At most X_LOGIN_RECORDS are kept: to make room the oldest go (xlogin_make_room), so a full
   table never puts a new address behind the addresses that fill it. The known browsers' cookies
   keep their records the same way in a store of their own ($store 'browsers'), in words of
   their own (see xbrowser_record). */
function xlogin_record(string $name, bool $create = false, string $store = 'logins'): array
{
    $folder = xstate_folder($store);
    $path = $folder . '/' . $name;

    if (! is_file($path))
    {
        if (! $create)
            return [null, 0, 0, 0, []];

        xlogin_make_room($folder, $store === 'browsers');
    }

    $handle = @fopen($path, 'c+');

    if ($handle === false)
    {
        error_log('no wrong-password record could be kept for an address');
        return [null, 0, 0, 0, []];
    }

    flock($handle, LOCK_EX);

    // An address that has made no wrong guess for an hour starts over.
    if ((fstat($handle)['mtime'] ?? 0) < time() - X_LOGIN_MEMORY_SECONDS)
        return [$handle, 0, 0, 0, []];

    $fields = explode(' ', trim((string) stream_get_contents($handle, 4096)));
    return [$handle, (int) ($fields[0] ?? 0), (int) ($fields[1] ?? 0), (int) ($fields[2] ?? 0), $fields];
}

/* Leaves room for a new record: when X_LOGIN_RECORDS are kept, those silent for an hour go; when
   that frees none, the least recently written sixteenth goes (one sweep serves the next ones).
   With $keepLocked (the cookies' store) the unlocked records go before any locked one: a stolen
   cookie must not win its guesses back because other browsers used their lanes. */
function xlogin_make_room(string $folder, bool $keepLocked = false): void
{
    $records = glob($folder . '/[0-9a-f]*', GLOB_NOSORT) ?: [];

    if (count($records) < X_LOGIN_RECORDS)
        return;

    $times = [];

    foreach ($records as $record)
    {
        $time = @filemtime($record);

        if ($time !== false && $time < time() - X_LOGIN_MEMORY_SECONDS)
            @unlink($record);
        else if ($time !== false)
            $times[$record] = $time;
    }

    if (count($times) < X_LOGIN_RECORDS)
        return;

    asort($times);
    $order = array_keys($times);

    if ($keepLocked)
    {
        $locked = [];

        foreach ($order as $record)
        {
            $fields = explode(' ', trim((string) @file_get_contents($record, false, null, 0, 128)));
            [$failures, $failedAt] = xbrowser_fields($fields, $times[$record]);
            $locked[$record] = xbrowser_locked($failures, $failedAt);
        }

        // Oldest first among the unlocked, then among the locked.
        usort($order, function (string $a, string $b) use ($locked, $times): int
              { return [$locked[$a], $times[$a]] <=> [$locked[$b], $times[$b]]; });
    }

    foreach (array_slice($order, 0, count($times) - X_LOGIN_RECORDS + intdiv(X_LOGIN_RECORDS, 16)) as $record)
        @unlink($record);
}

/* What an address's record says before its try waits its turn: [failures, until]; an address
   without a record has no wrong password and no wait. */
function xlogin_state(string $name): array
{
    [$handle, $failures, $until] = xlogin_record($name);
    xlogin_store($handle, $failures, $until);
    return [$failures, $until];
}

/* A wrong password of the address whose record (from xlogin_record) is given: its count goes up
   and, past the free ones, its wait starts; the record is released. Answers the seconds it now
   waits (0 while the free ones last). */
function xlogin_count_failure($handle, int $failures): int
{
    ++$failures;
    $over = $failures - X_FREE_LOGIN_FAILURES;
    $wait = $over < 0 ? 0 : min(X_MAX_LOGIN_WAIT_SECONDS, X_FIRST_LOGIN_WAIT_SECONDS << min($over, 16));
    xlogin_store($handle, $failures, $wait === 0 ? 0 : time() + $wait);
    return $wait;
}

/* A right password: the address's record goes (its place with it) and is released. */
function xlogin_forget(string $name, $handle): void
{
    @unlink(xstate_folder('logins') . '/' . $name);
    xlogin_store($handle, 0, 0);
}

/* The key of the known-browser cookies' MAC, apart from the open-page tokens' own. */
function xbrowser_key(): string
{
    return hash_hmac('sha256', 'known browser cookie', xsite_secret());
}

/* This browser's known-browser cookie when it is one the device issued and still young: its id
   and the pages it names; null otherwise (none, forged, altered, expired). */
function xknown_browser_cookie_read(): ?array
{
    $cookie = $_COOKIE[X_BROWSER_COOKIE] ?? null;

    if (! is_string($cookie)
        || preg_match('/^([0-9a-f]{32})\.(\d{1,12})\.(-?\d{1,9}(?:_-?\d{1,9}){0,' . (X_BROWSER_PAGES - 1) . '})\.([0-9a-f]{64})$/',
                      $cookie, $match) !== 1)
        return null;

    if (! hash_equals(hash_hmac('sha256', $match[1] . '.' . $match[2] . '.' . $match[3], xbrowser_key()), $match[4]))
        return null;

    $issued = (int) $match[2];

    if ($issued > time() + 60 || $issued < time() - X_BROWSER_COOKIE_SECONDS)
        return null;

    return ['id' => $match[1], 'pages' => array_map('intval', explode('_', $match[3]))];
}

/* The cookie as above when it names $page: only a browser that entered that very page is known
   for it (knowing one page's password buys no lane on another). */
function xknown_browser(int $page): ?array
{
    $known = xknown_browser_cookie_read();
    return $known !== null && in_array($page, $known['pages'], true) ? $known : null;
}

/* A known-browser cookie with id $id (32 hexadecimal digits), issued now, naming $pages (the
   most recent X_BROWSER_PAGES). */
function xknown_browser_cookie(string $id, array $pages): string
{
    $pages = array_slice(array_values(array_unique(array_map('intval', $pages))), -X_BROWSER_PAGES);
    $text = $id . '.' . time() . '.' . implode('_', $pages);
    return $text . '.' . hash_hmac('sha256', $text, xbrowser_key());
}

function xhttps(): bool
{
    $https = strtolower((string) ($_SERVER['HTTPS'] ?? ''));
    return $https !== '' && $https !== 'off';
}

/* A cookie's record "failures failedAt page:due ...": its wrong passwords (one count, whatever
   the page), the time of the last of them, and for each page whose lane is ahead of the present,
   the time in milliseconds from which that lane takes its next try at the steady pace (a lane
   takes a try while that is at most X_BROWSER_TRIES_AT_ONCE - 1 steps ahead). Wrong passwords
   count only within an hour of each other. Answers [failures, failedAt, dues (page => due)]. A
   record of the earlier forms ("failures 0", written at each wrong password, has its time for
   the last one; "failures failedAt due" paced all pages at once) keeps its count, and its lanes
   start at their free tries. */
function xbrowser_fields(array $fields, int $written): array
{
    $failures = (int) ($fields[0] ?? 0);
    $failedAt = (int) ($fields[1] ?? 0);

    if ($failedAt === 0 && $failures > 0)
        $failedAt = $written;

    if ($failedAt < time() - X_LOGIN_MEMORY_SECONDS)
        $failures = 0;

    $dues = [];

    foreach (array_slice($fields, 2, X_BROWSER_PAGES) as $field)
        if (preg_match('/^(-?\d{1,9}):(\d{1,15})$/', (string) $field, $match) === 1)
            $dues[(int) $match[1]] = (int) $match[2];

    return [$failures, $failedAt, $dues];
}

/* The words of a cookie's record (see xbrowser_fields): the lanes no longer ahead of the present
   are left out, so a record names at most the pages its cookies were paced on in the last
   seconds. */
function xbrowser_words(int $failures, int $failedAt, array $dues): array
{
    $now = (int) floor(microtime(true) * 1000);
    $words = [$failures, $failedAt];

    foreach ($dues as $page => $due)
        if ($due > $now)
            $words[] = $page . ':' . $due;

    return $words;
}

/* The record of cookie $id, locked for the caller: [handle, failures, failedAt, dues] (see
   xbrowser_fields); the handle is null when there is none and $create is false. */
function xbrowser_record(string $id, bool $create): array
{
    [$handle, , , , $fields] = xlogin_record($id, $create, 'browsers');

    if ($handle === null)
        return [null, 0, 0, []];

    return array_merge([$handle], xbrowser_fields($fields, (int) (fstat($handle)['mtime'] ?? 0)));
}

/* True when a cookie has had X_BROWSER_FAILURES wrong passwords within an hour of each other, the
   last within the hour. */
function xbrowser_locked(int $failures, int $failedAt): bool
{
    return $failures >= X_BROWSER_FAILURES && $failedAt >= time() - X_LOGIN_MEMORY_SECONDS;
}

/* True when cookie $id is locked (see xbrowser_locked). */
function xknown_browser_locked(string $id): bool
{
    [$handle, $failures, $failedAt] = xbrowser_record($id, false);

    if ($handle !== null)
        xlogin_release($handle);

    return xbrowser_locked($failures, $failedAt);
}

/* The lane of a known browser's try on $page: [handle, failures, id, failedAt, dues] with its
   cookie's record locked for the caller (so that tries sent at once with one cookie, for any of
   its pages, are checked one after the other, each counting) and the try's place in the pace of
   the cookie's lane for $page taken; or null when the browser is not known for the page, or its
   cookie is locked (the record is then released untouched, so the hour runs from the last wrong
   password), or its tries for $page come faster than their pace ($wait is then the seconds until
   the next one is taken). The pace is kept per page: a copy of the cookie sent fast with another
   page's password never holds up a try for this one. A right password leaves the count as it
   is: the cookie's holder, whoever that is, never gets more guesses by it. */
function xknown_browser_lane(int $page, int &$wait = 0): ?array
{
    $wait = 0;
    $known = xknown_browser($page);

    if ($known === null)
        return null;

    [$handle, $failures, $failedAt, $dues] = xbrowser_record($known['id'], true);

    if ($handle === null)
        return null;

    if (xbrowser_locked($failures, $failedAt))
    {
        xlogin_release($handle);
        return null;
    }

    $now = (int) floor(microtime(true) * 1000);
    $start = max($dues[$page] ?? 0, $now);
    $ahead = $start - $now - (X_BROWSER_TRIES_AT_ONCE - 1) * X_BROWSER_TRY_MILLISECONDS;

    if ($ahead > 0)
    {
        xlogin_release($handle);
        $wait = (int) ceil($ahead / 1000);
        return null;
    }

    $dues[$page] = $start + X_BROWSER_TRY_MILLISECONDS;
    xlogin_write($handle, ...xbrowser_words($failures, $failedAt, $dues));
    return [$handle, $failures, $known['id'], $failedAt, $dues];
}

/* A wrong password in a lane (from xknown_browser_lane), for whichever page: counted in the
   cookie's one count, and the record released. */
function xknown_browser_failure(array $lane): void
{
    [$handle, $failures, , , $dues] = $lane;
    xlogin_store($handle, ...xbrowser_words($failures + 1, time(), $dues));
}

/* Waits for this address's turn to have its password checked (see X_LOGIN_CHECK_SECONDS):
   '' when it has come, 'address' when a try of this address waits already, 'busy' when the
   queue is full of tries with no more wrong passwords than this one ($rank), or this one was
   put out of its place or waited too long. */
function xlogin_turn(string $client, int $rank): string
{
    $path = xstate_folder('logins') . '/queue';
    $id = bin2hex(random_bytes(8));
    $start = microtime(true);
    $joined = false;

    while (true)
    {
        $handle = @fopen($path, 'c+');

        if ($handle === false || ! flock($handle, LOCK_EX))
            return 'busy';

        $text = (string) stream_get_contents($handle);
        $queue = json_decode($text, true);

        if (! is_array($queue) || ! is_array($queue['waiting'] ?? null) || ! is_numeric($queue['last'] ?? null))
            $queue = ['last' => 0, 'waiting' => []];

        $now = microtime(true);
        $answer = null;

        // A try whose request has gone (its worker was stopped) leaves its place.
        foreach ($queue['waiting'] as $key => $entry)
            if (! is_array($entry) || count($entry) !== 3 || $entry[1] < $now - X_LOGIN_QUEUE_WAIT_SECONDS - 5)
                unset($queue['waiting'][$key]);

        $order = function (array $a, array $b): int { return [$a[0], $a[1]] <=> [$b[0], $b[1]]; };

        if (! $joined)
        {
            if (isset($queue['waiting'][$client]))
                $answer = 'address';
            else if (count($queue['waiting']) >= X_LOGIN_QUEUE_PLACES)
            {
                $entries = $queue['waiting'];
                uasort($entries, $order);
                $worst = array_key_last($entries);

                if ($entries[$worst][0] > $rank)
                    unset($queue['waiting'][$worst]);
                else
                    $answer = 'busy';
            }

            if ($answer === null)
            {
                $queue['waiting'][$client] = [$rank, $now, $id];
                $joined = true;
            }
        }
        else if (($queue['waiting'][$client][2] ?? '') !== $id)
            $answer = 'busy';

        if ($answer === null)
        {
            $entries = $queue['waiting'];
            uasort($entries, $order);

            if (array_key_first($entries) === $client && $now >= $queue['last'] + X_LOGIN_CHECK_SECONDS)
            {
                unset($queue['waiting'][$client]);
                $queue['last'] = $now;
                $answer = '';
            }
            else if ($now - $start >= X_LOGIN_QUEUE_WAIT_SECONDS)
            {
                unset($queue['waiting'][$client]);
                $answer = 'busy';
            }
        }

        // Written only when it changed: a refused or still waiting try leaves the file alone.
        $changed = json_encode($queue);

        if ($changed !== $text)
        {
            ftruncate($handle, 0);
            rewind($handle);
            fwrite($handle, $changed);
            fflush($handle);
        }

        flock($handle, LOCK_UN);
        fclose($handle);

        if ($answer !== null)
            return $answer;

        usleep(100000);
    }
}

/* Writes a record from xlogin_record (its words) and releases it. */
function xlogin_store($handle, int|string ...$fields): void
{
    if ($handle === null)
        return;

    xlogin_write($handle, ...$fields);
    xlogin_release($handle);
}

/* Writes a record from xlogin_record (its words), keeping it locked. */
function xlogin_write($handle, int|string ...$fields): void
{
    ftruncate($handle, 0);
    rewind($handle);
    fwrite($handle, implode(' ', $fields));
    fflush($handle);
}

/* Releases a record from xlogin_record without writing it (its time stays that of its last
   write). */
function xlogin_release($handle): void
{
    flock($handle, LOCK_UN);
    fclose($handle);
}

/* Takes one of the X_STREAMS_TOTAL event-stream slots for this request (held, by its lock,
   until the request ends): [handle, ''], or [null, why] when this address holds
   X_STREAMS_PER_CLIENT already ('client') or no slot this session may take is free ('all').
   Each slot file names the address holding it; the choice is made under one lock, so two
   requests of one address cannot both take its last slot. */
function xtake_stream_slot(bool $loggedIn): array
{
    $folder = xstate_folder('streams');
    $choosing = @fopen($folder . '/choosing', 'c');

    if ($choosing === false || ! flock($choosing, LOCK_EX))
        return [null, 'all'];

    $client = xclient_key();
    $mine = 0;
    $free = null;
    // Logged-in sessions try their own slots first and leave the others to everyone.
    $order = range(0, X_STREAMS_TOTAL - 1);

    if ($loggedIn)
        $order = array_merge(array_slice($order, X_STREAMS_TOTAL - X_STREAMS_FOR_LOGGED_IN),
                             array_slice($order, 0, X_STREAMS_TOTAL - X_STREAMS_FOR_LOGGED_IN));

    foreach ($order as $slot)
    {
        $path = $folder . '/slot-' . $slot;
        $handle = @fopen($path, 'c+');

        if ($handle === false)
            continue;

        if (! flock($handle, LOCK_EX | LOCK_NB))
        {
            $mine += trim((string) @file_get_contents($path)) === $client ? 1 : 0;
            fclose($handle);
            continue;
        }

        if ($free === null && ($loggedIn || $slot < X_STREAMS_TOTAL - X_STREAMS_FOR_LOGGED_IN))
            $free = $handle;
        else
        {
            flock($handle, LOCK_UN);
            fclose($handle);
        }
    }

    $why = $mine >= X_STREAMS_PER_CLIENT ? 'client' : ($free === null ? 'all' : '');

    if ($why !== '' && $free !== null)
    {
        flock($free, LOCK_UN);
        fclose($free);
        $free = null;
    }

    if ($free !== null)
    {
        ftruncate($free, 0);
        rewind($free);
        fwrite($free, $client);
        fflush($free);
    }

    flock($choosing, LOCK_UN);
    fclose($choosing);
    return [$free, $why];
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
   when it could not be started, failed, wrote more than 4 MiB or did not end within
   X_PROGRAM_SECONDS (it is then killed). Its error output goes nowhere: a pipe that nobody
   reads fills after 64 KiB and the program would then wait on it for ever, holding this
   request (and the browser's next poll) with it. */
function xrun(string $program, array $arguments): ?array
{
    $process = @proc_open(array_merge([X_BIN . '/' . $program], $arguments),
                          [0 => ['pipe', 'r'], 1 => ['pipe', 'w'], 2 => ['file', '/dev/null', 'w']], $pipes);

    if (! is_resource($process))
        return null;

    fclose($pipes[0]);
    stream_set_blocking($pipes[1], false);
    $deadline = microtime(true) + X_PROGRAM_SECONDS;
    $output = '';
    $ended = false;
    $failed = false;

    while (! $ended && ! $failed)
    {
        $left = $deadline - microtime(true);

        if ($left <= 0)
            break;

        $read = [$pipes[1]];
        $none = null;
        $ready = @stream_select($read, $none, $none, (int) $left, (int) (($left - floor($left)) * 1000000));

        if ($ready === false)
            $failed = true;
        else if ($ready > 0)
        {
            $chunk = fread($pipes[1], 65536);

            if (is_string($chunk))
                $output .= $chunk;

            $ended = ($chunk === '' || $chunk === false) && feof($pipes[1]);
            $failed = strlen($output) > 4 * 1024 * 1024;
        }
    }

    fclose($pipes[1]);

    // The output is complete; the program must still end, within the same time.
    $status = null;

    while (! $failed)
    {
        $state = proc_get_status($process);

        if (! $state['running'])
        {
            $status = $state['exitcode'];
            break;
        }

        if (microtime(true) >= $deadline)
            break;

        usleep(10000);
    }

    if ($status === null)
    {
        proc_terminate($process, 9);
        proc_close($process);
        error_log('device program ' . $program . ($failed ? ' failed' : ' did not end in time') . ' and was stopped');
        return null;
    }

    proc_close($process);

    if ($status !== 0 || ! $ended)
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

xcheck_host();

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

    // The browser's session when the server knows it; otherwise none is made here: only a right
    // password makes one. A browser without one writes on open pages with an open-page token.
    xsession(true);

    if (! xsession_known())
        setcookie('XTOKEN', xopen_token(), ['path' => xsite_path(), 'samesite' => 'Strict']);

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
        // Guesses are slowed per address, and all addresses together wait their turns; a try
        // while its address waits is not even checked. A known browser has its own lane.
        $client = xclient_key();
        $home = "<div class=\"XButtonList\" align=\"center\">\n"
                . "<input class=\"XPageButton\" type=\"button\" value=\"Home\" onClick=\"window.location='../index.html'\">\n</div>\n";
        $refuse = function (int $status, int $wait, string $text) use ($home): void
        {
            xsession_close();
            http_response_code($status);
            header('Retry-After: ' . $wait);
            xanswer_page('Login Error', "<div class=\"XHeader\">\n<p>" . $text . ": try again in " . $wait . " seconds</p></div>\n" . $home);
        };
        $wrong = function (): void
        {
            xsession_close();
            xanswer_page('Login Error', "<div class=\"XHeader\">\n<p>Incorrect Password</p></div>\n<div class=\"XButtonList\" align=\"center\">\n"
                         . "<input class=\"XPageButton\" type=\"button\" value=\"Back\" onClick=\"history.back()\">\n"
                         . "<input class=\"XPageButton\" type=\"button\" value=\"Home\" onClick=\"window.location='../index.html'\">\n</div>\n");
        };

        // The session is not held while a password is checked or waits: it would hold up the
        // browser's other requests.
        xsession_close();
        $cookie = xknown_browser_cookie_read();
        $paced = 0;
        $lane = xknown_browser_lane($index, $paced);

        if ($paced > 0)
            $refuse(429, $paced, 'Passwords from this browser come too fast');

        if ($lane !== null)
        {
            if (! is_string($_POST['password']) || ! xverify_password($_POST['password'], $stored))
            {
                xknown_browser_failure($lane);
                $wrong();
            }

            xlogin_release($lane[0]);
            $id = $lane[2];
        }
        else
        {
            [$failures, $until] = xlogin_state($client);

            if ($until > time())
                $refuse(429, $until - time(), 'Too many wrong passwords');

            $turn = xlogin_turn($client, $failures);

            if ($turn === 'address')
                $refuse(429, (int) ceil(X_LOGIN_CHECK_SECONDS * X_LOGIN_QUEUE_PLACES), 'A password from this address is being checked');

            if ($turn !== '')
                $refuse(503, (int) ceil(X_LOGIN_CHECK_SECONDS * X_LOGIN_QUEUE_PLACES), 'Many passwords are being checked');

            // Its wait may have begun while this try waited its turn. The record stays locked
            // while the password is checked, so that a second try of the address counts after it.
            [$record, $failures, $until] = xlogin_record($client, true);

            if ($until > time())
            {
                xlogin_store($record, $failures, $until);
                $refuse(429, $until - time(), 'Too many wrong passwords');
            }

            if (! is_string($_POST['password']) || ! xverify_password($_POST['password'], $stored))
            {
                xlogin_count_failure($record, $failures);
                $wrong();
            }

            xlogin_forget($client, $record);

            // A cookie that came through the queue was not let into its lane (not naming this
            // page, or locked). One not locked takes this page with its id, and so with its
            // guesses: another page's password never buys a copy fresh ones. A locked one stays
            // locked for whoever else holds a copy, and this browser goes on under a new id that
            // names only this page.
            if ($cookie === null || xknown_browser_locked($cookie['id']))
                $cookie = ['id' => bin2hex(random_bytes(16)), 'pages' => []];

            $id = $cookie['id'];
        }

        // The browser is known for this page from now on, with the pages it entered before.
        $pages = array_merge(array_values(array_diff($cookie['pages'], [$index])), [$index]);
        setcookie(X_BROWSER_COOKIE, xknown_browser_cookie($id, $pages),
                  ['expires' => time() + X_BROWSER_COOKIE_SECONDS, 'path' => xsite_path(), 'httponly' => true,
                   'samesite' => 'Strict', 'secure' => xhttps()]);

        // Its session replaces its earlier one; with every place taken by sessions in use, or
        // this page's share of them, it waits rather than push another user's out.
        $why = '';
        $full = xlogin_session($id, $index, $why);

        if ($full > 0)
            $refuse(503, $full, $why === 'page' ? 'Too many sessions are open for this page' : 'Too many sessions are open');
    }

    $entered = $index === null || ! empty($_SESSION['entered'][$index]);
    xsession_close();

    if (! $entered)
        xanswer_page('Control Page Login', "<div class=\"XHeader\">\n<p>" . $pageText . "</p></div>\n"
                     . "<div class=\"XLoginHeader\">\n<p>Please enter password for control page</p>\n"
                     . "<form method=\"post\" action=\"" . htmlspecialchars($address) . "\">\n"
                     . "<input type=\"password\" name=\"password\" autofocus>\n<input type=\"submit\" value=\"Login\">\n</form>\n</div>\n");

    header('Location: ../' . rawurlencode($page), true, 303);
    exit;
}
