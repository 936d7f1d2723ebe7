/*
 * Keeps one constant table with a label and an export flag for each element kind, and finds an
 * entry by using the enum value as its index.
 */
#include "stage/game_elements_tag.h"

#include <array>

namespace lh {
namespace {

// The extra place holds a tag for `Max` itself, so valid indices run from 0 to `Max` inclusive.
constexpr int kKinds = static_cast<int>(GameElements::Max) + 1;

/// In the order of the kinds.
constexpr std::array<GameElementsTag, kKinds> kTags = {{
    {"无", false},       {"普通块", false},
    {"横向消除", false}, {"纵向消除", false},
    {"炸弹", false},     {"十字炸弹(弃用)", false},
    {"彩虹", false},     {"飞弹", false},
    {"石头", true},      {"笼子", true},
    {"冰", false},       {"香炉", true},
    {"帽子", true},      {"笔记本", true},
    {"泡泡", false},     {"地毯", true},
    {"蛋糕", true},      {"锁链", true},
    {"泡沫", true},      {"奶油", true},
    {"鸭子", true},      {"机器", true},
    {"硬冰", true},      {"调色盘", true},
    {"绳子", true},      {"惊喜宝箱", false},
    {"相框", true},      {"四色花", true},
    {"底层奶油", true},  {"颜色瓶", true},
    {"方尖碑", true},    {"保险箱", true},
    {"幕布", true},      {"地板", false},
    {"机器人", true},    {"补给", false},
    {"冰笼", true},      {"病毒", true},
    {"墙", true},        {"掉落瓶出口(弃用)", false},
    {"水果", true},      {"果汁盒", true},
    {"地鼠", true},      {"造雪机", true},
    {"蜡烛", true},      {"奶油罐", true},
    {"藤蔓", true},      {"特殊箱", true},
    {"大巧克力", true},  {"中巧克力", false},
    {"小巧克力", false}, {"玻璃箱", true},
    {"坚果", true},      {"奖励", false},
    {"变色机器", true},  {"硬机器", true},
    {"冰箱子", true},    {"水果箱", true},
    {"卷轴画", true},    {"蓝篮子", true},
    {"胶带", true},      {"冰柜", true},
    {"花", true},        {"爆炸箱", true},
    {"灯座", true},      {"糖果盒", true},
    {"硬地砖", true},    {"填色瓶", true},
    {"杯子盒", true},    {"棋子", true},
    {"坩埚", true},      {"南瓜", true},
    {"手套", true},      {"布丁", true},
    {"上限", false},
}};
// A kind added without its tag would shift the bound's tag onto it and leave the bound blank.
static_assert(kTags.back().name == "上限", "every kind of GameElements needs its tag here, in the order of the kinds");

}  // namespace

// Values below zero and values past `Max` both give null. `Stone`, value 8, gives the ninth entry,
// and `Max` gives the closing one, not null. The pointer leads into the constant table, so it
// stays valid for the whole run and must not be freed.
const GameElementsTag* GameElementsTag::GetTag(GameElements element) {
  const auto index = static_cast<int>(element);
  return index >= 0 && index < kKinds ? &kTags[index] : nullptr;
}

}  // namespace lh
