<?php
/* XDSPRead.php: reads one parameter through the device program php_interface ("read") and
   prints its answer; only for a parameter a page open to this session shows. */
declare(strict_types=1);
require __DIR__ . '/XLogin.php';

$dev = xdevice($_GET);
$name = xname($_GET);
$mod = xmodule($_GET);
$ch = xbyte($_GET, 'CH');
$aux = xbyte($_GET, 'AUX');
$param = xbyte($_GET, 'PARAM');
xsession();
$protected = xprotected_pages();
$open = false;

foreach (array_keys(xsite_parameters()) as $key)
{
    $p = explode('|', $key);

    if ($p[0] === xdevice_key($dev) && $p[1] === $name && $p[3] === $mod && $p[4] === $ch && $p[5] === $aux && $p[6] === $param
        && xparameter_open($key, $protected))
        $open = true;
}

if (! $open)
    xfail(403, 'Forbidden');

$lines = xrun('php_interface', ['read', str_pad(xdevice_key($dev), 12, '0', STR_PAD_LEFT), $name . $mod, $ch, $aux, $param]);

if ($lines === null)
    xfail(502, 'The device program did not answer');

header('Content-Type: text/plain; charset=utf-8');
header('X-Content-Type-Options: nosniff');

foreach ($lines as $line)
    echo $line, "\n";
