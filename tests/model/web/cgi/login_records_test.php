<?php
/* The gate's wrong-password records and its queue when far more addresses guess than the records
   can hold: a new address is never put behind the guessing ones, the records stay bounded, and
   the addresses that guessed last keep their counts and waits. Runs the server pages' helpers in
   a copy of the device's layout. Usage: php login_records_test.php SOURCE_DIR */
declare(strict_types=1);

require __DIR__ . '/gate_test_support.php';

$root = gate_test_layout($argv[1] ?? '', 'login-records');
require $root . '/www/cgi/XLogin.php';

function address(int $n): string
{
    return hash('sha256', sprintf('2001:db8::%x', $n));
}

function records(): int
{
    return count(glob(xstate_folder('logins') . '/[0-9a-f]*', GLOB_NOSORT) ?: []);
}

/* A wrong password from an address, as the gate counts it once the address's turn came. */
function guess_wrong(string $address): int
{
    [$handle, $count] = xlogin_record($address, true);
    return xlogin_count_failure($handle, $count);
}

// 3,000 addresses (about three times the records kept) guess wrong, the last ten of them twice;
// the last one goes on guessing until it waits.
$attackers = 3000;
$most = 0;

for ($n = 0; $n < $attackers; ++$n)
{
    guess_wrong(address($n));

    if ($n >= $attackers - 10)
        guess_wrong(address($n));

    if ($n % 50 === 0)
        $most = max($most, records());
}

$last = address($attackers - 1);
$waits = [];

for ($n = 0; $n < X_FREE_LOGIN_FAILURES; ++$n)
    $waits[] = guess_wrong($last);

check('the records never exceed their cap while 3,000 addresses guess', $most <= X_LOGIN_RECORDS,
      "at most $most of " . X_LOGIN_RECORDS);
check('most of the cap stays in use', records() > X_LOGIN_RECORDS * 7 / 8, (string) records());
[$count, $until] = xlogin_state($last);
check('the address that guessed last keeps its count and waits before its next try',
      $count === 2 + X_FREE_LOGIN_FAILURES && $until > time() && $waits === [0, 0, 5, 10, 20],
      "count $count, waits " . implode(',', $waits));
[$count, $until] = xlogin_state(address($attackers - 2));
check('a recent address keeps its two wrong passwords', $count === 2, (string) $count);

// A user at an address never seen: no wrong password, no wait, no record made by asking.
$user = hash('sha256', '2001:db8:1::1');
[$count, $until] = xlogin_state($user);
check('a new address has no wrong password and no wait with the records full', $count === 0 && $until === 0,
      "count $count, until $until");
check('asking for an address makes no record', ! is_file(xstate_folder('logins') . '/' . $user));

// The queue full of the guessing addresses' tries: the user takes the worst one's place and
// its turn comes at once (the last check was long ago).
$now = microtime(true);
$queue = ['last' => 0, 'waiting' => []];

foreach ([$attackers - 2, $attackers - 3, $attackers - 4] as $i => $n)
    $queue['waiting'][address($n)] = [xlogin_state(address($n))[0], $now + $i * 0.01, 'attacker' . $i];

file_put_contents(xstate_folder('logins') . '/queue', json_encode($queue));
$started = microtime(true);
$turn = xlogin_turn($user, xlogin_state($user)[0]);
check("a new address's try is checked before the guessing addresses' tries", $turn === '',
      sprintf("answered '%s' after %.1f s", $turn, microtime(true) - $started));
$waiting = json_decode((string) file_get_contents(xstate_folder('logins') . '/queue'), true)['waiting'] ?? [];
check('the worst guessing try lost its place to it', count($waiting) === 2 && ! isset($waiting[address($attackers - 4)]),
      implode(',', array_map(function ($k) { return substr($k, 0, 8); }, array_keys($waiting))));

// The user's try: a wrong password made a record within the cap; a right one removes it.
guess_wrong($user);
check("a new address's wrong password is kept within the cap", records() <= X_LOGIN_RECORDS && xlogin_state($user)[0] === 1,
      records() . ' records');
[$handle] = xlogin_record($user, true);
xlogin_forget($user, $handle);
check('a right password removes the address\'s record', ! is_file(xstate_folder('logins') . '/' . $user) && xlogin_state($user)[0] === 0);

// Records silent for an hour go before recent ones: with the records full and one of them
// silent, a new one takes only its place.
for ($n = 0; records() < X_LOGIN_RECORDS; ++$n)
    guess_wrong(hash('sha256', '2001:db8:2::' . dechex($n)));

$stale = address($attackers - 5);
touch(xstate_folder('logins') . '/' . $stale, time() - X_LOGIN_MEMORY_SECONDS - 60);
$before = glob(xstate_folder('logins') . '/[0-9a-f]*') ?: [];
$newcomer = hash('sha256', '2001:db8:1::2');
guess_wrong($newcomer);
$after = glob(xstate_folder('logins') . '/[0-9a-f]*') ?: [];
check('a record silent for an hour makes room first', array_values(array_diff($before, $after)) === [xstate_folder('logins') . '/' . $stale]
      && array_values(array_diff($after, $before)) === [xstate_folder('logins') . '/' . $newcomer], count($before) . ' -> ' . count($after));

// A refused try leaves the queue file as it was: the queue full of tries with no more wrong
// passwords than the newcomer's, written a minute ago.
$queuePath = xstate_folder('logins') . '/queue';
$now = microtime(true);
$queue = ['last' => $now, 'waiting' => []];

foreach ([1, 2, 3] as $n)
    $queue['waiting'][hash('sha256', '2001:db8:3::' . $n)] = [0, $now, 'holder' . $n];

file_put_contents($queuePath, json_encode($queue));
touch($queuePath, time() - 60);
clearstatcache();
$before = [filemtime($queuePath), file_get_contents($queuePath)];
$turn = xlogin_turn(hash('sha256', '2001:db8:3::99'), 0);
clearstatcache();
check('a refused try does not rewrite the queue file', $turn === 'busy' && [filemtime($queuePath), file_get_contents($queuePath)] === $before,
      sprintf("answered '%s', written %d s ago", $turn, time() - filemtime($queuePath)));

// Known-browser cookies: only one the device made, unaltered, young and naming the page opens a
// lane for it.
function browser_cookie(string $id, int $issued, string $pages, string $key = ''): string
{
    $text = $id . '.' . $issued . '.' . $pages;
    return $text . '.' . hash_hmac('sha256', $text, $key === '' ? xbrowser_key() : $key);
}

$id = str_repeat('ab', 16);
$good = browser_cookie($id, time(), '0_2');
$cases = [
    ['a cookie the device made for the page', $good, 0, true],
    ['the same cookie for another page it names', $good, 2, true],
    ['a page the cookie does not name', $good, 1, false],
    ['an altered MAC', substr($good, 0, -1) . (substr($good, -1) === '0' ? '1' : '0'), 0, false],
    ['a page added to a made cookie', str_replace('.0_2.', '.0_2_1.', $good), 1, false],
    ['a MAC under the site secret itself', browser_cookie($id, time(), '0', xsite_secret()), 0, false],
    ['a cookie issued 91 days ago', browser_cookie($id, time() - 91 * 86400, '0'), 0, false],
    ['a cookie issued tomorrow', browser_cookie($id, time() + 86400, '0'), 0, false],
    ['an open-page write token', xopen_token(), 0, false],
    ['65 pages', browser_cookie($id, time(), implode('_', range(0, 64))), 0, false],
    ['64 pages', browser_cookie($id, time(), implode('_', range(0, 63))), 63, true],
    ['a short id', browser_cookie('abcd', time(), '0'), 0, false],
    ['an array', [$good], 0, false],
];

foreach ($cases as [$what, $cookie, $page, $known])
{
    $_COOKIE[X_BROWSER_COOKIE] = $cookie;
    $result = xknown_browser($page);
    check('known browser: ' . $what, ($result !== null) === $known && ($result === null || $result['id'] === $id),
          $result === null ? 'not known' : 'known');
}

// Made by the gate's own maker, read back with its pages.
$_COOKIE[X_BROWSER_COOKIE] = xknown_browser_cookie($id, [3, 0, 3, -1]);
check('a made cookie reads back with its pages', (xknown_browser_cookie_read()['pages'] ?? null) === [3, 0, -1]);

// A cookie's lane takes its few wrong passwords and is then locked for an hour, whoever holds
// it; another browser's lane is untouched; the record store stays bounded.
function lane_wrong(string $cookie): bool
{
    $_COOKIE[X_BROWSER_COOKIE] = $cookie;
    $lane = xknown_browser_lane(0);

    if ($lane === null)
        return false;

    xlogin_store($lane[0], $lane[1] + 1, 0);
    return true;
}

$stolen = browser_cookie(str_repeat('cd', 16), time(), '0');
$lanes = [];

for ($n = 0; $n < X_BROWSER_FAILURES + 3; ++$n)
    $lanes[] = lane_wrong($stolen) ? 1 : 0;

check('a cookie has its own few wrong passwords, then no lane', $lanes === [1, 1, 1, 1, 1, 0, 0, 0], implode('', $lanes));
$_COOKIE[X_BROWSER_COOKIE] = browser_cookie(str_repeat('ef', 16), time(), '0');
$other = xknown_browser_lane(0);
check("another browser's lane is open meanwhile", $other !== null && $other[1] === 0);
xlogin_release($other[0]);
touch(xstate_folder('browsers') . '/' . str_repeat('cd', 16), time() - X_LOGIN_MEMORY_SECONDS - 1);
check('a locked cookie has its lane again an hour after its last wrong password', lane_wrong($stolen));

for ($n = 0; $n < 1100; ++$n)
    lane_wrong(browser_cookie(sprintf('%032x', $n + 1), time(), '0'));

$browsers = count(glob(xstate_folder('browsers') . '/[0-9a-f]*', GLOB_NOSORT) ?: []);
check('the known browsers\' records stay within their cap with 1,100 cookies', $browsers <= X_LOGIN_RECORDS, (string) $browsers);

gate_test_end($root);
