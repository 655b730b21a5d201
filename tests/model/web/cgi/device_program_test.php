<?php
/* The server pages' runner of device programs, against stand-in programs in a copy of the
   device's layout (www/cgi/ and bin/ side by side). Usage: php device_program_test.php SOURCE_DIR
   Run under a time limit: a runner that stops reading hangs here rather than failing. */
declare(strict_types=1);

$source = $argv[1] ?? '';
$root = sys_get_temp_dir() . '/hv-device-program-' . getmypid();
@mkdir($root . '/www/cgi', 0700, true);
@mkdir($root . '/bin', 0700, true);

if (! copy($source . '/resources/web/cgi/XLogin.php', $root . '/www/cgi/XLogin.php'))
{
    fwrite(STDERR, "cannot copy the server pages from $source\n");
    exit(2);
}

/* Each stand-in prints its DSP lines; the shell loops make the error output, in the order that
   matters: errors before, between or after the lines the page reads. */
$line = '<DSP DEV="0x12AB" NAME="GAIN___1" MT="3" MOD="17" CH="0" AUX="0" PARAM="%d" V="0"></DSP>';
$errors = "head -c 70000 /dev/zero | tr '\\0' E >&2";
$programs =
[
    'errors_first' => "$errors\nprintf '$line\\n' 1\nprintf '$line\\n' 2\n",
    'errors_between' => "printf '$line\\n' 1\n$errors\nprintf '$line\\n' 2\n",
    'long_both' => "i=0\nwhile [ \$i -lt 3000 ]; do printf '$line\\n' \$i; printf 'error line %d of a long run\\n' \$i >&2; i=\$((i+1)); done\n",
    'quiet' => "printf '$line\\n' 1\n",
    'failing' => "printf '$line\\n' 1\n$errors\nexit 3\n",
    // A program that hangs with its output open, or that closed it and never ends.
    'hanging' => "printf '$line\\n' 1\nexec sleep 30\n",
    'lingering' => "printf '$line\\n' 1\nexec >&-\nexec sleep 30\n",
];

foreach ($programs as $name => $body)
{
    file_put_contents("$root/bin/$name", "#!/bin/sh\n$body");
    chmod("$root/bin/$name", 0700);
}

// A short limit for the programs that never end (the pages use their own).
define('X_PROGRAM_SECONDS', 2);
require $root . '/www/cgi/XLogin.php';

$failures = 0;
$cases =
[
    // program, expected number of lines (null: the runner answers null); each within 4 s
    ['errors_first', 2],
    ['errors_between', 2],
    ['long_both', 3000],
    ['quiet', 1],
    ['failing', null],
    ['missing', null],
    ['hanging', null],
    ['lingering', null],
];

foreach ($cases as [$program, $expected])
{
    $started = microtime(true);
    $lines = xrun($program, ['readpage', '0']);
    $count = $lines === null ? null : count($lines);
    $ok = $count === $expected && ($lines === null || str_starts_with($lines[0], '<DSP DEV="0x12AB"')) && microtime(true) - $started < 4;
    printf("%s - %s: %s lines in %.2f s\n", $ok ? 'ok' : 'FAILED', $program, $count === null ? 'null' : (string) $count,
           microtime(true) - $started);
    $failures += $ok ? 0 : 1;
}

foreach (glob("$root/bin/*") as $file)
    unlink($file);

rmdir("$root/bin");
unlink("$root/www/cgi/XLogin.php");
rmdir("$root/www/cgi");
rmdir("$root/www");
rmdir($root);
exit($failures === 0 ? 0 : 1);
