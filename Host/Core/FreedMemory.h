#pragma once
// The C library keeps the pages of freed heap memory for its next allocations, where they still
// count as the process's own; at a moment the program knows much was freed and little is about to
// be allocated again, it can hand them back.

namespace host {

/// Hands the whole free pages of the heap back to the system (where the C library can).
void ReturnFreedMemory();

}  // namespace host
