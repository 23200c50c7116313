// Window places and sizes in twips (1/1440 inch), as the program lays out its windows.
#pragma once

namespace korvane::platform {

struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TwipsRect&) const = default;
};

constexpr int kTwipsPerInch = 1440;

// Twips to pixels and back at a screen resolution in dots per inch, rounded to the nearest.
constexpr int TwipsToPixels(int twips, int dpi) {
  return (twips * dpi + (twips >= 0 ? kTwipsPerInch / 2 : -kTwipsPerInch / 2)) / kTwipsPerInch;
}
constexpr int PixelsToTwips(int pixels, int dpi) { return dpi > 0 ? pixels * kTwipsPerInch / dpi : 0; }

}  // namespace korvane::platform
