/*
 * Stateless curves that turn a progress k into an eased value, grouped by shape. In starts slowly,
 * Out ends slowly, and InOut runs a half-size In up to k = 0.5 and a half-size Out after it. Apart
 * from rounding, every curve maps 0 to 0 and 1 to 1; Elastic and Back leave that range in between.
 * Nothing here clamps k, so the caller must.
 */
#pragma once
// Robert Penner's easing equations, k from 0 to 1.

#include <cmath>
#include <numbers>

struct Easing {
  struct Linear {
    static float None(float k) { return k; }
  };
  struct Quadratic {
    static float In(float k) { return k * k; }
    static float Out(float k) { return k * (2 - k); }
    // The doubled k picks the half: 0.25 gives j = 0.5 and 0.125, 0.75 gives j = 1.5 and 0.875.
    static float InOut(float k) {
      const float j = k * 2;
      return j < 1 ? 0.5f * j * j : -0.5f * ((j - 1) * (j - 3) - 1);
    }
  };
  struct Cubic {
    static float In(float k) { return k * k * k; }
    static float Out(float k) {
      const float j = k - 1;
      return j * j * j + 1;
    }
    static float InOut(float k) {
      float j = 2 * k;
      if (j < 1) return 0.5f * j * j * j;
      // Shifts the second half to -1..0, so the cubic rises to its end: k = 0.75 gives j = -0.5
      // and 0.9375.
      j -= 2;
      return 0.5f * (j * j * j + 2);
    }
  };
  struct Quartic {
    static float In(float k) { return k * k * k * k; }
    static float Out(float k) {
      const float j = k - 1;
      // An even power loses the sign of j, so it is subtracted from 1 where the odd powers are
      // added.
      return 1 - j * j * j * j;
    }
    static float InOut(float k) {
      float j = 2 * k;
      if (j < 1) return 0.5f * j * j * j * j;
      j -= 2;
      return -0.5f * (j * j * j * j - 2);
    }
  };
  struct Quintic {
    static float In(float k) { return k * k * k * k * k; }
    static float Out(float k) {
      const float j = k - 1;
      return j * j * j * j * j + 1;
    }
    static float InOut(float k) {
      float j = 2 * k;
      if (j < 1) return 0.5f * j * j * j * j * j;
      j -= 2;
      return 0.5f * (j * j * j * j * j + 2);
    }
  };
  struct Sinusoidal {
    static float In(float k) { return 1 - std::cos(k * std::numbers::pi_v<float> / 2); }
    static float Out(float k) { return std::sin(k * std::numbers::pi_v<float> / 2); }
    static float InOut(float k) { return 0.5f * (1 - std::cos(std::numbers::pi_v<float> * k)); }
  };
  struct Exponential {
    // The power is still 1/1024 at k = 0, so that end is set by hand to start at exactly 0.
    static float In(float k) { return k == 0 ? 0 : std::pow(1024.0f, k - 1); }
    static float Out(float k) { return k == 1 ? 1 : 1 - std::pow(2.0f, -10 * k); }
    static float InOut(float k) {
      if (k == 0) return 0;
      if (k == 1) return 1;
      const float j = 2 * k;
      return j < 1 ? 0.5f * std::pow(1024.0f, j - 1) : 0.5f * (-std::pow(2.0f, -10 * (j - 1)) + 2);
    }
  };
  struct Circular {
    // Beyond k = 1 the root's argument turns negative and the result is NaN.
    static float In(float k) { return 1 - std::sqrt(1 - k * k); }
    static float Out(float k) {
      const float j = k - 1;
      return std::sqrt(1 - j * j);
    }
    static float InOut(float k) {
      float j = 2 * k;
      if (j < 1) return -0.5f * (std::sqrt(1 - j * j) - 1);
      j -= 2;
      return 0.5f * (std::sqrt(1 - j * j) + 1);
    }
  };
  struct Elastic {
    static float In(float k) {
      if (k == 0 || k == 1) return k;
      // A sine with a period of 0.4 in k under a growing exponential; without the check above, k =
      // 0 would give about -0.001.
      return -std::pow(2.0f, 10 * (k - 1)) * std::sin((k - 1.1f) * 5 * std::numbers::pi_v<float>);
    }
    static float Out(float k) {
      if (k == 0 || k == 1) return k;
      return std::pow(2.0f, -10 * k) * std::sin((k - 0.1f) * 5 * std::numbers::pi_v<float>) + 1;
    }
    static float InOut(float k) {
      if (k == 0 || k == 1) return k;
      const float j = 2 * k;
      // Both halves share this sine. It is -1 at j = 1, where each formula gives 0.5, so they meet
      // without a jump.
      const float s = std::sin((j - 1.1f) * 5 * std::numbers::pi_v<float>);
      return j < 1 ? -0.5f * std::pow(2.0f, 10 * (j - 1)) * s : 0.5f * std::pow(2.0f, -10 * (j - 1)) * s + 1;
    }
  };
  struct Back {
    // Sets the overshoot: In dips to about -0.1 near k = 0.42 before it rises.
    static constexpr float s = 1.70158f;
    static constexpr float s2 = 2.5949095f;  // s × 1.525, for the in-out variant
    static float In(float k) { return k * k * ((s + 1) * k - s); }
    static float Out(float k) {
      const float j = k - 1;
      return j * j * ((s + 1) * j + s) + 1;
    }
    static float InOut(float k) {
      float j = 2 * k;
      if (j < 1) return 0.5f * (j * j * ((s2 + 1) * j - s2));
      j -= 2;
      return 0.5f * (j * j * ((s2 + 1) * j + s2) + 2);
    }
  };
  struct Bounce {
    // Four parabolas with shrinking dips, each centred by shifting k. They meet at 1: k = 1 / 2.75
    // gives 1 from the first and also from the second, whose lowest point is 0.75.
    static float Out(float k) {
      if (k < 1 / 2.75f) return 7.5625f * k * k;
      if (k < 2 / 2.75f) { k -= 1.5f / 2.75f; return 7.5625f * k * k + 0.75f; }
      if (k < 2.5f / 2.75f) { k -= 2.25f / 2.75f; return 7.5625f * k * k + 0.9375f; }
      k -= 2.625f / 2.75f;
      return 7.5625f * k * k + 0.984375f;
    }
    // Out run backwards and upside down, so the small bounces come first.
    static float In(float k) { return 1 - Out(1 - k); }
    static float InOut(float k) { return k < 0.5f ? In(k * 2) * 0.5f : Out(k * 2 - 1) * 0.5f + 0.5f; }
  };
};
