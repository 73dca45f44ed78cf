#pragma once

// The one symbol the runner looks up in data/app.so.
extern "C" __attribute__((visibility("default"))) int ondalia_avvia(int argc, char **argv);
