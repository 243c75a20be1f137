#pragma once
// Makes every component of the runtime nameable in content: above all of its layers, so that no
// layer registers another's.

namespace host {

/// Registers every component class of sound, physics, drawing, the interface, animation and
/// input, and makes the built-in content's sprites, images, controllers and fonts the ones
/// content files name (idempotent).
void RegisterHostComponents();

}  // namespace host
