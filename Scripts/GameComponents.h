#pragma once
// Makes the game's component classes nameable in content files.

/// Registers every game component (idempotent).
void RegisterGameComponents();
