#include "bake/compilers.h"

namespace lh::bake {
namespace {

constexpr Compiler kCompilers[] = {
    {".components", nullptr},

    {".pieces", nullptr},

    {".md", nullptr},
};

}  // namespace

const Compiler* FindCompiler(std::string_view path) {
  for (const Compiler& compiler : kCompilers) {
    if (path.ends_with(compiler.extension)) {
      return &compiler;
    }
  }
  return nullptr;
}

}  // namespace lh::bake
