/*
 * Passes a text source on unchanged, and JSON only after a trial parse whose result is dropped.
 */
#include "bake/data_compiler.h"

#include <boost/json.hpp>

namespace lh::bake {

void CompilePlainText(const Source& source, Output& output) {
  output.AddAsset(NameKind::Data, source.AssetFolder() + source.Stem(), source.Text(), source.At(1));
}

void CompileJson(const Source& source, Output& output) {
  boost::json::parser parser;
  boost::json::error_code error;
  const size_t bytesRead = parser.write(source.Text(), error);
  if (error) {
    // The count of bytes read leads to the place of the fault.
    throw SourceError(source.AtOffset(bytesRead), "not valid JSON: " + error.message());
  }
  CompilePlainText(source, output);
}

}  // namespace lh::bake
