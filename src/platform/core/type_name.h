#pragma once

#include <string>
#include <typeinfo>

namespace lh {

/// The name of a class as written in the source, without namespaces and enclosing classes.
std::string TypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = TypeName(typeid(T));
  return name;
}

}  // namespace lh
