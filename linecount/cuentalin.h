#pragma once

#include <stdint.h>

#if defined(__GNUC__)
#define CUENTALIN_EXPORT __attribute__((visibility("default")))
#else
#define CUENTALIN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The number of lines of a text file: its line feeds, plus one when text follows the last one
// (a carriage return before a line feed belongs to the line end). -1 when the file cannot be
// read: missing, not a regular file, unreadable, a read error part-way, or more lines than the
// result can hold. The path is passed to the system as it stands. Reads the file in fixed blocks,
// so any file, or any line, is counted in the same small memory. Keeps no state between calls.
CUENTALIN_EXPORT int32_t cuentalin(const char* path);

#ifdef __cplusplus
}
#endif
