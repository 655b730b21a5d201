<?php
/* XDSPReadPage.php: the current values of one page's parameters, from the device program
   php_interface ("readpage"), as one XML document. Only a page open to this session is read,
   and only the parameters the site lists for it are answered. */
declare(strict_types=1);
require __DIR__ . '/XLogin.php';

$page = xpage_index($_GET);

if (! xpage_exists($page))
    xfail(404, 'No such page');

xsession();

if (! xpage_open($page, xprotected_pages()))
    xfail(403, 'Forbidden');

$lines = xrun('php_interface', ['readpage', (string) $page]);

if ($lines === null)
    xfail(502, 'The device program did not answer');

$keys = xpage_parameters($page);
header('Content-Type: text/xml');
header('Cache-Control: no-cache, no-store, must-revalidate');
echo "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DSP_DATA>\n";

foreach ($lines as $line)
{
    $element = xpage_value($line, $keys);

    if ($element !== null)
        echo $element, "\n";
}

echo "</DSP_DATA>\n";
