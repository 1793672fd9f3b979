// The PC's 16 colours as its VGA draws them (red, green, blue, 0..255), in
// the PC's order: black, blue, green, cyan, red, magenta, brown, grey, then
// the bright ones. The terminal picks the nearest of its own colours; the web
// pages' style is written from this table.
#pragma once

#include <array>

namespace pc {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr std::array<Rgb, 16> kVgaColours = {{
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},   {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},  {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

}  // namespace pc
