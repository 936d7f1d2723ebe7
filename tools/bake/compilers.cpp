/*
 * Picks the function that compiles a source by searching a fixed table for the file's extension.
 */
#include "bake/compilers.h"

#include "bake/animations/animation_compiler.h"
#include "bake/art/art_compiler.h"
#include "bake/clips/clip_compiler.h"
#include "bake/data_compiler.h"
#include "bake/effects/effect_compiler.h"
#include "bake/ftue/ftue_compiler.h"
#include "bake/layouts/layout_compiler.h"
#include "bake/levels/level_compiler.h"
#include "bake/sounds/sound_compiler.h"
#include "bake/stories/story_compiler.h"
#include "bake/texts/text_compiler.h"

namespace lh::bake {
namespace {

// A null function still marks the kind as known, so that FindCompiler tells an import-only file
// from an unknown one.
constexpr Compiler kCompilers[] = {
    {".layout", &CompileLayouts},
    {".anim", &CompileAnimations},
    {".text", &CompileTexts},
    {".json", &CompileJson},
    {".txt", &CompilePlainText},
    {".level", &CompileLevel},
    {".story", &CompileStory},
    {".ftue", &CompileFtue},
    {".components", nullptr},

    {".pieces", nullptr},

    {".svg", &CompileArt},
    {".defs", nullptr},
    {".effect", &CompileEffects},

    {".clip", &CompileClips},
    {".sound", &CompileSounds},
    {".music", &CompileMusic},

    {".md", nullptr},
};

}  // namespace

const Compiler* FindCompiler(std::string_view path) {
  for (const Compiler& compiler : kCompilers) {
    // Looks at the end of the whole path, so bundles.txt matches ".txt" too, and upper case does
    // not match.
    if (path.ends_with(compiler.extension)) {
      return &compiler;
    }
  }
  return nullptr;
}

}  // namespace lh::bake
