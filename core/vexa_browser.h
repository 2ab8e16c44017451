// Hands a web address to the desktop's browser.
#pragma once

// Opens http, https and ftp addresses with the desktop opener; an address
// without a scheme that starts with a host name is taken as http. Any other
// address is refused. 1 when the opener was started, else 0.
int open_in_browser(const char* url);
