#include "bake/compilers.h"

#include "bake/art/art_compiler.h"
#include "bake/effects/effect_compiler.h"

namespace lh::bake {
namespace {

constexpr Compiler kCompilers[] = {
    {".components", nullptr},

    {".pieces", nullptr},

    {".svg", &CompileArt},    {".defs", nullptr}, {".effect", &CompileEffects},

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
