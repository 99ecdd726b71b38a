#pragma once
// The eleven blend modes: the one list that the engine, the Mode menu and the
// tests loop over. BlendMode n > 0 reads layer n - 1 of the blend table.
#include <array>
#include <cstdint>

namespace tavik {

struct BlendModeInfo {
  int32_t number;             // the value of BlendMode
  const char* item;           // name of the Mode menu item
  const char* menuCaption;    // caption in the Mode menu
  const char* buttonCaption;  // caption the Mode button takes
};

inline constexpr std::array<BlendModeInfo, 11> kBlendModes = {{
    {0, "ModeDefault", "Default", "Default"},
    {1, "ModeAdd", "Add", "Add"},
    {2, "ModeSub", "Subtract", "Subtract"},
    {3, "ModeMult", "Multiply", "Multiply"},
    {4, "ModeDiv", "Divide", "Divide"},
    {5, "ModeScreen", "Screen", "Screen"},
    {6, "MenuGreater", "Greater than", "Greater than"},
    {7, "MenuLess", "Less than", "Less than"},
    {8, "ModeAnd", "And", "AND"},
    {9, "ModeOr", "Or", "OR"},
    {10, "ModeXor", "Xor", "XOR"},
}};

inline constexpr int32_t kTableBlendModes = 10;  // modes 1..10 have a table layer

}  // namespace tavik
