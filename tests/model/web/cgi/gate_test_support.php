<?php
/* What the tests of the gate's records share: a copy of the device's layout (www/cgi/) to load
   the server pages' helpers from, and one printed line per check. */
declare(strict_types=1);

$failures = 0;

/* A fresh copy of the layout for test $name with the server pages of $source; answers its root
   (the caller requires root/www/cgi/XLogin.php at its top level). */
function gate_test_layout(string $source, string $name): string
{
    $root = sys_get_temp_dir() . '/hv-' . $name . '-' . getmypid();
    @mkdir($root . '/www/cgi', 0700, true);

    if (! copy($source . '/resources/web/cgi/XLogin.php', $root . '/www/cgi/XLogin.php'))
    {
        fwrite(STDERR, "cannot copy the server pages from $source\n");
        exit(2);
    }

    return $root;
}

function check(string $name, bool $ok, string $detail = ''): void
{
    global $failures;
    printf("%s - %s%s\n", $ok ? 'ok' : 'FAILED', $name, $detail === '' ? '' : ' (' . $detail . ')');
    $failures += $ok ? 0 : 1;
}

/* Removes the layout and ends the test, failed when a check failed. */
function gate_test_end(string $root): void
{
    global $failures;
    exec('rm -rf ' . escapeshellarg($root));
    exit($failures === 0 ? 0 : 1);
}
