<?php
/* The gate's wrong-password records and its queue when far more addresses guess than the records
   can hold: a new address is never put behind the guessing ones, the records stay bounded, and
   the addresses that guessed last keep their counts and waits. Runs the server pages' helpers in
   a copy of the device's layout. Usage: php login_records_test.php SOURCE_DIR */
declare(strict_types=1);

$source = $argv[1] ?? '';
$root = sys_get_temp_dir() . '/hv-login-records-' . getmypid();
@mkdir($root . '/www/cgi', 0700, true);

if (! copy($source . '/resources/web/cgi/XLogin.php', $root . '/www/cgi/XLogin.php'))
{
    fwrite(STDERR, "cannot copy the server pages from $source\n");
    exit(2);
}

require $root . '/www/cgi/XLogin.php';

$failures = 0;

function check(string $name, bool $ok, string $detail = ''): void
{
    global $failures;
    printf("%s - %s%s\n", $ok ? 'ok' : 'FAILED', $name, $detail === '' ? '' : ' (' . $detail . ')');
    $failures += $ok ? 0 : 1;
}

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

exec('rm -rf ' . escapeshellarg($root));
exit($failures === 0 ? 0 : 1);
