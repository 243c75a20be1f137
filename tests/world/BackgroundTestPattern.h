#pragma once
// The cells of tests/data/world/Sprites/test-patterns.xpm (written by tests/data/world/make-sprites.py): a
// formula, and three chosen cells: a road corner and a vertical road on height 0 of the first
// two blocks, and one red value that is no role.

/// Red value of cell (c, r from the bottom) of texture block b.
inline int TestRole(int b, int c, int r) {
  if (b == 0 && c == 8 && r == 8) return 26;
  if (b == 1 && c == 4 && r == 8) return 25;
  if (b == 5 && c == 0 && r == 15) return 200;
  return (b * 17 + c * 7 + r * 3) % 61;
}

/// The role a reader makes of that cell: red values above 60 show nothing.
inline int TestRoleOrNull(int b, int c, int r) { return TestRole(b, c, r) <= 60 ? TestRole(b, c, r) : 47; }
