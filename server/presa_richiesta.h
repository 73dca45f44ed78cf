#pragma once

#include <httplib.h>

// cpp-httplib 0.11 hands a handler no socket. The request's connection is
// found among the process's descriptors by its two addresses, which no other
// connection has; -1 when it cannot be found.
int presaDellaRichiesta(const httplib::Request &req);

// True when the other end closed the connection or it broke.
bool presaChiusa(int presa);
