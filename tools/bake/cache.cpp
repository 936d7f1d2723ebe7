/*
 * Keeps each record in a file named by a hash of its name, behind a seal made from the baker's
 * version and the payload. Load rebuilds the seal from the bytes it finds, so damage and a foreign
 * version fail the same comparison. Load and Store both mark their file as used, which is why
 * DropUnused belongs after the last of them. CompiledSource supplies one such payload: a single
 * field list for each record drives both its writer and its reader.
 */
#include "bake/cache.h"

#include <charconv>
#include <type_traits>

#include "platform/assets/bundle.h"
#include "platform/core/files.h"

namespace lh::bake {
namespace {

// Ignores const, so one overload of Fields serves the writer's const record and the reader's
// mutable one.
template <class T, class Record>
concept Is = std::is_same_v<std::remove_const_t<T>, Record>;

// Each record lists its fields once, for both the writer and the reader.
void Fields(auto& visit, Is<Location> auto& it) {
  // The order of the fields is the format, as the bytes hold no names: after a change here, older
  // records read wrongly unless the baker version changes too.
  visit(it.file, it.line);
}
void Fields(auto& visit, Is<Mention> auto& it) {
  visit(it.kind, it.name, it.where);
}
void Fields(auto& visit, Is<Output::Entry> auto& it) {
  visit(it.path, it.bytes);
}
void Fields(auto& visit, Is<Output::PackedAtlas> auto& it) {
  visit(it.name, it.sprites, it.pages);
}
void Fields(auto& visit, Is<Output::Row> auto& it) {
  visit(it.table, it.name, it.data, it.where);
}
void Fields(auto& visit, Is<Output> auto& it) {
  visit(it.entries, it.atlases, it.rows, it.definitions, it.uses);
}
void Fields(auto& visit, Is<CompiledSource> auto& it) {
  visit(it.imports, it.inputHash, it.output);
}

template <class T>
concept Whole = std::is_integral_v<T> || std::is_enum_v<T>;

/// Writes numbers in decimal with a space after them, and texts and lists after their length.
struct Writer {
  void operator()(const auto&... values) { (Put(values), ...); }

  // The space ends the number, so a text may start with a digit: "3d" becomes "2 3d".
  void Put(const Whole auto& number) { bytes += std::to_string(static_cast<size_t>(number)) + ' '; }
  void Put(const std::string& text) {
    Put(text.size());
    bytes += text;
  }
  void Put(const std::vector<AtlasSprite>& sprites) { Put(Atlas::Encode(sprites)); }
  template <class T>
  void Put(const std::vector<T>& list) {
    Put(list.size());
    for (const T& item : list) {
      Put(item);
    }
  }
  void Put(const auto& record) { Fields(*this, record); }

  std::string bytes;
};

struct Reader {
  void operator()(auto&... values) { (Take(values), ...); }

  size_t TakeNumber() {
    size_t number = 0;
    const char* end = std::from_chars(rest.data(), rest.data() + rest.size(), number).ptr;
    // The extra 1 steps over the space behind the number.
    rest = rest.substr(end - rest.data() + 1);
    return number;
  }
  template <Whole T>
  void Take(T& number) {
    number = static_cast<T>(TakeNumber());
  }
  void Take(std::string& text) {
    const size_t size = TakeNumber();
    text = rest.substr(0, size);
    rest = rest.substr(size);
  }
  void Take(std::vector<AtlasSprite>& sprites) {
    std::string text;
    Take(text);
    sprites = Atlas::Decode(text);
  }
  template <class T>
  void Take(std::vector<T>& list) {
    list.resize(TakeNumber());
    for (T& item : list) {
      Take(item);
    }
  }
  template <class T>
  void Take(T& record) {
    Fields(*this, record);
  }

  std::string_view rest;
};

}  // namespace

Cache::Cache(std::filesystem::path folder, std::string bakerVersion)
    : m_folder(std::move(folder)), m_bakerVersion(std::move(bakerVersion)) {}

std::optional<std::string> Cache::Load(std::string_view name) {
  const size_t sealSize = SealOf("").size();
  // A missing file becomes an empty record, too short for a seal, and so reads as absent.
  const std::string record = ReadFile(FileOf(name)).value_or("");
  if (record.size() < sealSize) {
    return std::nullopt;
  }
  std::string bytes = record.substr(sealSize);
  if (!record.starts_with(SealOf(bytes))) {
    return std::nullopt;
  }
  return bytes;
}

void Cache::Store(std::string_view name, std::string_view bytes) {
  WriteFileAtomically(FileOf(name), SealOf(bytes).append(bytes));
}

void Cache::DropUnused() {
  for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
    // Files whose names are not hashes stay. The set is read without the lock, so no thread may
    // still load or store.
    if (!m_used.contains(entry.path()) && Bundle::IsValidHash(entry.path().filename().string())) {
      std::filesystem::remove(entry.path());
    }
  }
}

std::filesystem::path Cache::FileOf(std::string_view name) {
  const std::filesystem::path file = m_folder / Bundle::HashOf(name);
  const std::lock_guard lock(m_mutex);
  m_used.insert(file);
  return file;
}

std::string Cache::SealOf(std::string_view bytes) const {
  return Bundle::HashOf(m_bakerVersion + Bundle::HashOf(bytes));
}

std::string CompiledSource::Encode() const {
  Writer writer;
  writer(*this);
  return std::move(writer.bytes);
}

// Expects bytes that Encode wrote, since the reader checks neither form nor length.
CompiledSource CompiledSource::Decode(std::string_view bytes) {
  CompiledSource compiled;
  Reader reader{bytes};
  reader(compiled);
  return compiled;
}

}  // namespace lh::bake
