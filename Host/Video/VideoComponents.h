#pragma once
// Makes the drawing components nameable in content, and its sprites and images.

namespace host {

/// Registers every component class of drawing, and its kinds of asset (idempotent).
void RegisterVideoComponents();

}  // namespace host
