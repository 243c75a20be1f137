#pragma once
// Makes the game's component classes nameable in content files.

/// Registers every game component and the preset templates (idempotent).
void RegisterGameComponents();

