#pragma once

#include <string>
#include <string_view>

#include "platform/ui/UiGraphic.h"

namespace sky {

// Where the text sits in its rectangle.
enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A text label. The text is UTF-8 (Cyrillic and Latin); lines break at '\n' and, when
// `wrap` is set, at the rectangle's width. Font size is in canvas units. Labels take no
// pointer hits unless `raycastTarget` is set, so a caption never hides its button.
class Label : public UiGraphic {
 public:
  int fontSize = 36;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = true;

  Label();
  explicit Label(std::string_view text, int size = 36);

  const std::string& text() const { return text_; }
  // Reuses the label's storage: no allocation when the new text fits the old capacity.
  void SetText(std::string_view text) { text_.assign(text.data(), text.size()); }
  // Room for a text of up to `bytes` bytes, so that setting one later allocates nothing.
  void ReserveText(size_t bytes) { text_.reserve(bytes); }

 private:
  std::string text_;
};

}  // namespace sky
