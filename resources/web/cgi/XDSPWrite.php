<?php
/* XDSPWrite.php: writes one parameter value through the device program tcpclient. A write is
   a POST carrying the browser's write token (its session's, or without a session the open-page
   token the gate gave it), for a parameter a page open to the browser shows. */
declare(strict_types=1);
require __DIR__ . '/XLogin.php';

if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST')
{
    header('Allow: POST');
    xfail(405, 'Method not allowed');
}

$dev = xdevice($_POST);
$name = xname($_POST);
$mt = xbyte($_POST, 'MT');
$mod = xmodule($_POST);
$ch = xbyte($_POST, 'CH');
$aux = xbyte($_POST, 'AUX');
$param = xbyte($_POST, 'PARAM');
$value = xquery($_POST, 'V', '/^-?\d{1,10}$/');

if ((int) $value < -2147483648 || (int) $value > 2147483647)
    xfail(400, 'Bad request: V');

xsession();

// The session's token; a browser without a session (a cookie the server does not know joins
// none) posts the open-page token of its XTOKEN cookie, and reaches only open pages.
if (! xwrite_token_valid(is_string($_POST['TOKEN'] ?? null) ? $_POST['TOKEN'] : ''))
    xfail(403, 'Forbidden: token');

if (! xparameter_open(xparameter_key($dev, $name, $mt, $mod, $ch, $aux, $param), xprotected_pages()))
    xfail(403, 'Forbidden: parameter');

// The device program takes the ID as 12 hexadecimal digits.
$device = str_pad(xdevice_key($dev), 12, '0', STR_PAD_LEFT);
header('Content-Type: text/plain; charset=utf-8');

if (xrun('tcpclient', [$device, '0', $name, $mt, 'W', $mod, $ch, $aux, $param, (string) (int) $value]) === null)
{
    header('Content-Type: text/xml');
    echo "<?xml version=\"1.0\"?>\n<ERROR>write failed</ERROR>\n";
    exit;
}

echo "Success\n";
