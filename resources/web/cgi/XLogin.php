<?php
// XLogin.php: placeholder until the web page generator provides the page.
http_response_code(501);
