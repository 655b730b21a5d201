<?php
/* XDSPWrite.php: writes one parameter value through the device program tcpclient. A write is
   a POST of this session carrying its token, for a parameter a page open to the session shows. */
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

if (! xhas_session())
    xfail(403, 'Forbidden: no session');

xsession();

// A cookie the server does not know joins no session, and so has no token to match.
if ($_SESSION['token'] === '' || ! hash_equals($_SESSION['token'], is_string($_POST['TOKEN'] ?? null) ? $_POST['TOKEN'] : ''))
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
