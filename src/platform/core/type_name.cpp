/*
 * Demangles a type's runtime name and cuts off the scopes before it, or uses the raw name where
 * demangling fails.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace lh {

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                        std::free);
  const std::string name = readable ? readable.get() : type.name();
  // The search for the last scope ends at the first '<', so scopes inside template arguments do
  // not count: "lh::Box<std::string>" gives "Box<std::string>".
  const size_t scope_end = name.rfind("::", name.find('<'));
  return scope_end == std::string::npos ? name : name.substr(scope_end + 2);
}

}  // namespace lh
