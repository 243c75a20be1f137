#pragma once
// What a renderer draws with beyond its sprite: a main texture and named vector parameters that
// game code hands to the drawing (the water reads "cameraPosition" and "ownPosition").

#include <map>
#include <memory>
#include <string>

#include "Host/Core/Assets.h"
#include "Host/Video/Texture.h"

namespace host {

/// Four floats, as material parameters are.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vec4&) const = default;
};

class Material {
 public:
  /// Sets a named vector parameter.
  void SetVector(const std::string& name, Vec4 v);
  /// A named vector parameter; zero when never set.
  Vec4 GetVector(const std::string& name) const;

  /// The texture particles and plain renderers draw; null when unset.
  const Texture* mainTexture() const { return mainTexture_; }
  /// Sets the main texture.
  void SetMainTexture(const Texture* t) { mainTexture_ = t; }

 private:
  // Made when the first vector is set: of the thousands of renderers only the water's has any.
  std::unique_ptr<std::map<std::string, Vec4>> vectors_;
  const Texture* mainTexture_ = nullptr;
};

}  // namespace host
