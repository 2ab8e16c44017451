// Ports on 127.0.0.1 for tests that start servers of their own.
#pragma once

// A TCP port on 127.0.0.1 that was free a moment ago.
int free_loopback_port();
// True when something accepts connections on 127.0.0.1 at the port.
bool loopback_port_open(int port);
