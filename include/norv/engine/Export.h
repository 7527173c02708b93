#pragma once
// NORV_ENGINE_API: marks what libNorvGPSSimEngine exports; everything else in it is hidden.
// The engine is built with -fvisibility=hidden, so a class or function of its public headers is
// reachable from a program only when it carries this mark.

#if defined(__GNUC__) || defined(__clang__)
#define NORV_ENGINE_API __attribute__((visibility("default")))
#else
#define NORV_ENGINE_API
#endif
