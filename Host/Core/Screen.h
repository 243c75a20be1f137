#pragma once
// Facts about the screen and the platform the game runs on.

namespace host {

/// A rectangle in pixels from the bottom-left.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

/// How a phone is held, numbered as phone platforms number it.
enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

struct Screen {
  int width = 1920;          ///< pixels
  int height = 1080;         ///< pixels
  PixelRect safeArea{0, 0, 1920, 1080};  ///< the part not covered by notches and rounded corners
  bool isMobile = false;     ///< behaves as a phone (touch, portrait)
  ScreenOrientation orientation = ScreenOrientation::Unknown;  ///< a phone's; a desktop has none
  bool inDevelopmentEnvironment = false;  ///< run from a developer's build tree with --dev
  float dpi = 96;            ///< pixels per inch

  /// True when the screen is taller than wide.
  bool portrait() const { return height > width; }
  /// A desktop screen's new size in pixels, all of it safe.
  void Resize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
  /// A desktop screen of `w` × `h` pixels.
  static Screen Desktop(int w, int h) {
    Screen s;
    s.Resize(w, h);
    return s;
  }
};

}  // namespace host
