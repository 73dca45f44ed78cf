#pragma once

// True when the other end closed the connection or it broke.
bool presaChiusa(int presa);
