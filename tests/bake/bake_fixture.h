/*
 * Gives a test a small content folder on disk, bakes it with the real baker and reads the bundles
 * back. A test adds or overwrites sources with Write, calls BakeCleanly, then inspects the result
 * through Load or LoadJson; one that expects errors calls Bake itself. Expectations in the tests
 * rest on the names and line positions of the sources written here.
 */
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "bake/bake.h"
#include "bake/texts/languages.h"
#include "platform/assets/bundle.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "support/temp_folder.h"

namespace lh::bake {

/// A text source that gives `line` in all ten languages, or a language's own line where `own` has one.
inline std::string EveryLanguage(std::string_view line, const std::map<std::string_view, std::string_view>& own = {}) {
  std::string source;
  for (const Language& language : kLanguages) {
    const auto mine = own.find(language.code);
    source += fmt::format("[{}]\n{}\n", language.code, mine == own.end() ? line : mine->second);
  }
  return source;
}

/// A small content folder that bakes cleanly, for a test to add to or to break.
class BakeFixture : public testing::Test {
 protected:
  BakeFixture() {
    Write("kit/bundles.txt", "* ui/ui_common");
    Write("shop/bundles.txt", "* ui/ui_shop");
    Write("builtin/bundles.txt", "* builtin");
    Write("kit/kit.components", R"(
Box                size=vec2
OpacityGroup
Image              with=Box sprite=sprite color=color
Text               with=Box text=text color=color align=left|right
  fontSize=number
Spawner            what=layout under=node
ClipPlayer         clip=clip clips=clip...
UIAgileObject      by=id id=text fixOriginal=bool
UIWindowAnimation  like=UIAgileObject with=Box
UILocalization     by=key key=key fontSize=number@*.fontSize)");
    // An empty title drops the Title node through its "if". Plain children of a card go into Body,
    // while a child marked for the footer slot replaces the default Icon.
    Write("kit/kit.pieces", R"(<pieces>
  <piece name="window"><UIWindowAnimation layer="5" show="appear" hide="vanish"/></piece>
  <piece name="card" title="" icon="">
    <Box name="Card" size="10 10">
      <Text name="Title" if="{title}" key="{title}" fontSize="40"/>
      <node name="Body"><slot/></node>
      <slot name="footer"><Image name="Icon" sprite="{icon}"/></slot>
    </Box>
  </piece>
</pieces>)");
    // The window piece plays appear and vanish, so a test that replaces this source must keep both
    // if it bakes a window.
    Write("kit/kit.anim", "appear pop\nvanish shrink\nbreathe pulse\ntravel fly");
    Write("kit/kit.text", EveryLanguage("hello = Hello"));
    Write("kit/kit.layout", R"(<Box name="Spark"/>)");
  }

  std::filesystem::path Sources() const { return m_folder.Path() / "content"; }
  std::filesystem::path Baked() const { return m_folder.Path() / "baked"; }
  void Write(const std::string& path, std::string_view text) const { WriteFileAtomically(Sources() / path, text); }

  // ADD_FAILURE does not stop the test, so every error is shown and the report still reaches the
  // caller.
  BakeReport BakeCleanly(const std::string& bakerVersion = "") const {
    const BakeReport report = Bake({Sources(), Baked(), bakerVersion});
    for (const SourceError& error : report.errors) {
      ADD_FAILURE() << error.what();
    }
    return report;
  }

  template <class T>
  std::shared_ptr<T> Load(const std::string& bundleName, const std::string& name) const {
    const std::shared_ptr<Bundle> bundle = Bundle::FromFile(Baked() / bundleName);
    const std::shared_ptr<T> asset = bundle ? bundle->Load<T>(name) : nullptr;
    // A missing bundle and a missing asset both throw, which gtest reports as a failed test, so
    // callers dereference the result without a check.
    return asset ? asset : throw std::runtime_error(bundleName + " has no " + name);
  }

  Json LoadJson(const std::string& bundleName, const std::string& name) const {
    return ParseJson(Load<TextAsset>(bundleName, name)->Text());
  }

 private:
  TempFolder m_folder;
};

}  // namespace lh::bake
