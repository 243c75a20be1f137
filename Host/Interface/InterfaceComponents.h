#pragma once
// Makes the interface's components nameable in content, and its fonts.

namespace host {

/// Registers every component class of the interface, and its fonts (idempotent).
void RegisterInterfaceComponents();

}  // namespace host
