/*
 * Sets up labels that ignore the pointer and have text storage reserved.
 */
#include "platform/ui/Label.h"

namespace sky {

Label::Label() {
  raycastTarget = false;
  text_.reserve(32);
}

Label::Label(std::string_view text, int size) : Label() {
  fontSize = size;
  SetText(text);
}

}  // namespace sky
