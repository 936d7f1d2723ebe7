/*
 * Prepares a booted application in which tests play animations on a sprite. Define sends source
 * text through the bake steps and loads the resulting tables from memory, Renew swaps in a fresh
 * sprite and player, and PlayToEnd runs frames until the player reports its end.
 */
#include "resources/agile/agile_test.h"

#include "bake/animations/animation_compiler.h"
#include "bake/animations/animation_tables.h"

namespace lh {

AgileTest::AgileTest() {
  Boot();
  Renew();
}

void AgileTest::Define(const std::string& source) {
  const bake::SourceFiles files = {{"test.anim", source}};
  std::vector<bake::Unit> units(1);
  bake::CompileAnimations(bake::Source(files, "test.anim"), units[0].output);
  bake::Errors errors;
  const bake::Unit tables = bake::GatherAnimationTables(units, errors);

  // Loading does nothing while a database is present, so the old one has to go first.
  AgileDBRuntime::Unload();
  AgileDBRuntime::LoadFrom([&](std::string_view name) {
    const auto isTable = [&](const bake::Output::Entry& entry) { return entry.path.starts_with(name); };
    return std::ranges::find_if(tables.output.entries, isTable)->bytes;
  });
}

AgileData& AgileTest::Step(const std::string& agileName, size_t index) {
  return *AgileDB::Instance()->GetAgile(agileName)->datas.at(index);
}

Ref<UIAgileObject> AgileTest::MakePlayer(const std::string& name) {
  const Ref<Node> node = Node::Create(name);
  node->Add<SpriteRenderer>();
  return node->Add<UIAgileObject>();
}

void AgileTest::Renew() {
  if (m_node) {
    m_node->DestroyNow();
  }
  m_player = MakePlayer("Subject");
  m_node = m_player->GetNode();
}

bool AgileTest::PlayToEnd(const std::string& agileName) {
  // The player keeps the callback, which may still run after this method has given up waiting, so
  // both share the flag.
  const auto isOver = std::make_shared<bool>(false);
  m_player->OnAllComplete([isOver] { *isOver = true; }).Play(agileName);
  return RunUntil([isOver] { return *isOver; });
}

}  // namespace lh
