#pragma once
// Integer index helpers for grids that wrap, mirror or clamp. Division truncates toward zero.

struct MathUtils {
  /// Remainder in [0, n) for positive n: mod(-1, 4) = 3.
  static constexpr int mod(int a, int n) {
    const int r = a - (a / n) * n;
    return r < 0 ? r + n : r;
  }
  /// Mirrored (ping-pong) index: for n = 3 and a = 0..6 gives 0, 1, 2, 2, 1, 0, 0.
  static constexpr int loopingMod(int a, int n) {
    const int m = 2 * n;
    const int v = a < 0 ? a + m : a;
    const int r = v - (v / m) * m;
    return r < n ? r : m - 1 - r;
  }
  /// a clamped to [0, n - 1].
  static constexpr int clampMod(int a, int n) { return a < 0 ? 0 : (a > n - 1 ? n - 1 : a); }
};
