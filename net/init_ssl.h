// The one SSL context of the process, shared by every SSL session (client
// and accepting sockets alike).
#pragma once

#include <openssl/ssl.h>

// 1 ready, 0 failed. Only the first call does the work; later calls return
// its result at once.
int init_ssl();
// The shared context; null until init_ssl has succeeded.
SSL_CTX* vexa_ssl_context();

// The cipher list of every session.
extern const char* const kVexaCipherList;
