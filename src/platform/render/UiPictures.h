#pragma once

#include <cstdint>
#include <string_view>

#include "platform/math/Color.h"

namespace sky {

// Shapes of the neon interface pictures. A frame is a rounded shape in two layers: a body
// (tinted by the element's colour) and a glowing border (in the element's colour when that is
// a vivid one, otherwise in the picture's accent); an icon is drawn centred on top.
enum class UiFrameKind : uint8_t { None, Panel, Button, Tab, Pad, Field, Pill, Box, Circle, Backdrop, Count };
enum class UiIconKind : uint8_t {
  None, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Radar, Attack, Fire, Shield, Energy, Health, Check, Coin,
  Pause, Close, Count
};

// How a picture name is drawn.
struct UiPictureRecipe {
  UiFrameKind frame = UiFrameKind::None;
  UiIconKind icon = UiIconKind::None;
  Color body = Color::White();   // multiplies the element's colour on the body layer
  Color accent{0.0f, 0.95f, 1.0f, 1.0f};
  const char* caption = nullptr;  // a word printed on the picture (the language buttons), UTF-8
  float level = -1.0f;            // 0..1: a gauge inside the frame lit to that share; < 0: none
};

// Pictures made from their names, so the interface needs no image files. The last part of
// the name (after the last '/') is read for keywords, lower case:
//   frames  "background", "toggle_box"/"checkbox", "slider_track"/"track", "slider_fill"/"fill",
//           "slider_handle"/"handle"/"knob", "coin", "field"/"input", "pad", "tab_bar", "tab",
//           "btn"/"button", "panel"/"popup"/"window", "bar_frame"/"frame" (a bar's outline),
//           "bar" (a plain bar), "ability_fill" (the shade over an ability button);
//   gauges  "energy_NN": a bar whose gauge shows level 1 - NN / 11 (00 full, 11 empty);
//   icons   "arrow_left", "arrow_right", "arrow_up", "arrow_down", "radar", "attack"/"target"/
//           "aim", "fire"/"flame"/"rocket"/"missile", "shield"/"armor", "energy"/"boost"/"nitro"/
//           "lightning", "health"/"repair"/"heal", "check"/"tick", "pause", "close";
//           an icon sits on a button frame unless the name also says "icon";
//   captions "btn_buy_*", "btn_buy_hover_*", "btn_owned_*", "btn_select_*", "btn_selected_*"
//           with "_en" or "_ru" print the word in that language.
// An empty name is a plain rectangle in the element's colour; any other name is a panel
// whose accent hue follows from the name.
class UiPictures {
 public:
  static constexpr int kCell = 128;  // pixels of one layer, square

  static UiPictureRecipe RecipeFor(std::string_view name);
  // Slice border of a frame in cell pixels (0: the frame is stretched whole).
  static int SliceBorder(UiFrameKind frame);

  // Layers into a kCell x kCell RGBA image, rows bottom-up: white shapes in the alpha
  // channel (the backdrop carries its own colours).
  static void DrawBody(UiFrameKind frame, uint8_t* rgba);
  static void DrawGlow(UiFrameKind frame, uint8_t* rgba);
  static void DrawIcon(UiIconKind icon, uint8_t* rgba);
};

}  // namespace sky
