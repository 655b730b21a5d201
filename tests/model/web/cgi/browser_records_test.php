<?php
/* The known browsers' cookie records when far more cookies use their lanes than the store keeps:
   a locked cookie stays locked however many others come after it, while the store stays
   bounded. Runs the server pages' helpers in a copy of the device's layout.
   Usage: php browser_records_test.php SOURCE_DIR */
declare(strict_types=1);

require __DIR__ . '/gate_test_support.php';

$root = gate_test_layout($argv[1] ?? '', 'browser-records');
require $root . '/www/cgi/XLogin.php';

function records(): array
{
    return glob(xstate_folder('browsers') . '/[0-9a-f]*', GLOB_NOSORT) ?: [];
}

/* One try in the lane of a cookie naming page 0, as the gate makes it: a wrong password is
   counted, a right one leaves the count. False when the cookie has no lane. */
function lane_try(string $id, bool $right): bool
{
    $_COOKIE[X_BROWSER_COOKIE] = xknown_browser_cookie($id, [0]);
    $lane = xknown_browser_lane(0);

    if ($lane === null)
        return false;

    if ($right)
        xlogin_release($lane[0]);
    else
        xknown_browser_failure($lane);

    return true;
}

// A thief burns a stolen cookie: its wrong passwords until it has no lane. Its record is then the
// least recently written of the store (half an hour ago, well within its hour).
$stolen = str_repeat('cd', 16);
$tries = 0;

while ($tries < 20 && lane_try($stolen, false))
    ++$tries;

check('the stolen cookie is locked after its few wrong passwords', $tries === X_BROWSER_FAILURES && ! lane_try($stolen, true),
      "$tries wrong passwords in its lane");
touch(xstate_folder('browsers') . '/' . $stolen, time() - 1800);

// 1,100 other browsers use their lanes (more than the store keeps), half with a wrong password.
for ($n = 0; $n < 1100; ++$n)
    lane_try(sprintf('%032x', $n + 1), $n % 2 === 0);

$kept = count(records());
check('the store stays within its cap with 1,100 other cookies', $kept <= X_LOGIN_RECORDS, (string) $kept);
check('the locked cookie\'s record outlasts them', is_file(xstate_folder('browsers') . '/' . $stolen));
check('the locked cookie still has no lane (no fresh guesses)', ! lane_try($stolen, false) && xknown_browser_locked($stolen));
check('the newest browser keeps its lane', lane_try(sprintf('%032x', 1100), true));

// A store full of locked cookies still makes room: the least recently written go.
foreach (records() as $record)
    unlink($record);

for ($n = 0; $n < 1100; ++$n)
    for ($try = 0; $try < X_BROWSER_FAILURES; ++$try)
        lane_try(sprintf('%032x', $n + 5000), false);

$kept = count(records());
check('a store of locked cookies stays within its cap', $kept <= X_LOGIN_RECORDS && $kept > X_LOGIN_RECORDS * 7 / 8, (string) $kept);
check('the newest locked cookie stays locked', xknown_browser_locked(sprintf('%032x', 1099 + 5000)));

gate_test_end($root);
