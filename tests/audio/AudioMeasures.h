#pragma once
// Measurements of rendered music for the content tests: tempo, loudness, silences.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Host/Audio/AudioClip.h"

namespace host::measure {

/// Largest absolute sample.
inline float Peak(const AudioClip& clip) {
  float peak = 0.0f;
  for (int64_t i = 0; i < clip.Frames() * kAudioChannels; ++i) peak = std::max(peak, std::fabs(clip.SampleAt(i)));
  return peak;
}

/// How much larger the step from the last frame back to the first is than the clip's average
/// step between neighbouring frames: about 1 for a seamless loop, far more for a click.
inline double SeamJump(const AudioClip& clip) {
  const auto s = [&clip](int64_t i) { return static_cast<double>(clip.SampleAt(i)); };
  const int64_t last = clip.Frames() - 1;
  double mean = 0.0;
  for (int64_t i = 1; i <= last; ++i) mean += std::fabs(s(2 * i) - s(2 * i - 2)) + std::fabs(s(2 * i + 1) - s(2 * i - 1));
  mean /= 2.0 * static_cast<double>(last);
  const double seam = std::max(std::fabs(s(0) - s(2 * last)), std::fabs(s(1) - s(2 * last + 1)));
  return seam / std::max(mean, 1e-9);
}

/// Seconds of the longest stretch whose 50 ms windows all stay below -50 dBFS.
inline double LongestSilence(const AudioClip& clip) {
  constexpr int64_t kWindow = kAudioSampleRate / 20;
  const double threshold = std::pow(10.0, -50.0 / 20.0);
  int64_t run = 0, longest = 0;
  for (int64_t start = 0; start + kWindow <= clip.Frames(); start += kWindow) {
    double energy = 0.0;
    for (int64_t i = start * 2; i < (start + kWindow) * 2; ++i) energy += static_cast<double>(clip.SampleAt(i)) * clip.SampleAt(i);
    run = std::sqrt(energy / (2 * kWindow)) < threshold ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return static_cast<double>(longest * kWindow) / kAudioSampleRate;
}

/// Loudness while it sounds, in dBFS: the RMS of the 50 ms windows no more than 20 dB below the
/// loudest one, so a sting's fading tail or a sound's silent end does not count as quiet.
inline double ActiveRmsDb(const AudioClip& clip) {
  constexpr int64_t kWindow = kAudioSampleRate / 20;
  std::vector<double> energies;
  for (int64_t start = 0; start + kWindow <= clip.Frames(); start += kWindow) {
    double energy = 0.0;
    for (int64_t i = start * 2; i < (start + kWindow) * 2; ++i) energy += static_cast<double>(clip.SampleAt(i)) * clip.SampleAt(i);
    energies.push_back(energy / (2 * kWindow));
  }
  const double loudest = energies.empty() ? 0.0 : *std::max_element(energies.begin(), energies.end());
  double sum = 0.0;
  int counted = 0;
  for (double e : energies) {
    if (e > loudest / 100) {
      sum += e;
      ++counted;
    }
  }
  return 10.0 * std::log10(std::max(sum / std::max(counted, 1), 1e-20));
}

/// The beat period in seconds: the period near `expected` (within 30%) at which the onsets of
/// the music repeat best, judged over eight successive beats.
inline double BeatPeriod(const AudioClip& clip, double expected) {
  constexpr int kHop = 256;
  // Onset strength: how much the energy of each short hop rises over the previous one.
  std::vector<double> onset;
  double previous = 0.0;
  for (int64_t start = 0; start + kHop <= clip.Frames(); start += kHop) {
    double energy = 0.0;
    for (int64_t i = start; i < start + kHop; ++i) {
      const double mono = 0.5 * (clip.SampleAt(2 * i) + clip.SampleAt(2 * i + 1));
      energy += mono * mono;
    }
    onset.push_back(std::max(0.0, energy - previous));
    previous = energy;
  }
  const auto correlation = [&](double lag) {
    const auto whole = static_cast<size_t>(lag);
    const double part = lag - static_cast<double>(whole);
    double sum = 0.0;
    for (size_t n = 0; n + whole + 1 < onset.size(); ++n) {
      sum += onset[n] * ((1.0 - part) * onset[n + whole] + part * onset[n + whole + 1]);
    }
    return sum;
  };
  const double hopsPerSecond = static_cast<double>(kAudioSampleRate) / kHop;
  double best = 0.0, bestScore = -1.0;
  for (double period = 0.7 * expected * hopsPerSecond; period <= 1.3 * expected * hopsPerSecond; period += 0.05) {
    double score = 0.0;
    for (int k = 1; k <= 8; ++k) score += correlation(k * period);
    if (score > bestScore) {
      bestScore = score;
      best = period;
    }
  }
  return best / hopsPerSecond;
}

}  // namespace host::measure
