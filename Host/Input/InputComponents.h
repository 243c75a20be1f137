#pragma once
// Makes the pointer's and the focus's components nameable in content.

namespace host {

/// Registers every component class of input (idempotent).
void RegisterInputComponents();

}  // namespace host
