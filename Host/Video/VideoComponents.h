#pragma once
// Makes the drawing, animation and interface components nameable in content.

namespace host {

/// Registers every component class of drawing, animation and interface (idempotent).
void RegisterVideoComponents();

}  // namespace host
