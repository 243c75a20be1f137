#pragma once
// The component classes that content files may name, looked up by class name.

#include <map>
#include <string>
#include <vector>

#include "Host/Core/ComponentType.h"

namespace host {

class ComponentRegistry {
 public:
  /// The process-wide registry.
  static ComponentRegistry& Global();

  /// Makes class T nameable in content; registering twice is harmless.
  template <class T>
  void Add() { Add(T::StaticType()); }
  /// Makes a type nameable in content.
  void Add(const ComponentType& t) { types_[t.name] = &t; }
  /// The type of that name, or null.
  const ComponentType* Find(const std::string& name) const;
  /// Every registered name, sorted.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, const ComponentType*> types_;
};

}  // namespace host
