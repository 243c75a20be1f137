#pragma once
// Makes every component class of the runtime and of the game nameable in content.

/// Registers all component classes (idempotent).
void RegisterAllComponents();
