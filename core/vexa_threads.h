// Detached worker threads and sleeping.
#pragma once

// Starts a detached thread that runs fn(arg). 1 when the thread was started;
// 0 when it could not be (fn is then never called). The name only labels
// failure reports.
int start_thread(const char* name, void (*fn)(void*), void* arg);

void sleep_ms(int ms);
void sleep_seconds(int seconds);
