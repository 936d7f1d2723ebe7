#pragma once

#include <string>
#include <vector>

#include "platform/core/json_record.h"
#include "platform/core/math.h"

namespace lh {

/// What a flying copy shows.
enum class AgileMode1Type { None, Image, Object };

/// One member of a composite animation.
struct AgileComplexData {
  std::string agileName;
  int group = 0;
  std::string img;  ///< The sprite of the flying copy.
  AgileMode1Type atlas = AgileMode1Type::None;
  int depth = 0;
  Vec2 size{0};
  LH_JSON_FIELDS(agileName, group, img, atlas, depth, size);
};

/// Several flying copies that make one animation together.
struct AgileComplex {
  std::string name;
  std::vector<AgileComplexData> datas;
  LH_JSON_FIELDS(name, datas);
};

}  // namespace lh
