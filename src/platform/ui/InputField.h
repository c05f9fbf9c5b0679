#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace sky {

// A one-line text entry. A click focuses it; while focused it receives the typed text
// (through UiSystem) at the caret, Backspace deletes the code point before the caret,
// Return or a press elsewhere ends the edit and runs `onEndEdit`. The text is UTF-8 with
// invalid bytes and control characters dropped, and holds at most `characterLimit` code
// points (0: no limit). `textComponent` shows the text, `placeholder` shows while it is empty.
class InputField : public Selectable {
 public:
  int characterLimit = 0;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  Ref<Label> textComponent;
  Ref<Label> placeholder;

  InputField();

  const std::string& text() const { return text_; }
  // Replaces the text (cleaned and cut to the limit); runs onValueChanged when it changed.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool isFocused() const { return focused_; }
  // Caret position in code points, 0..CodePointCount(text).
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);

  void ActivateInputField();
  void DeactivateInputField();

  // Typed text at the caret (cleaned, cut to what the limit leaves); focused fields only.
  void InsertText(std::string_view typed);
  void DeleteBackward();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnPointerClicked(const PointerEvent& e) override;

 private:
  void Replace(std::string_view text, bool notify);
  void Changed(bool notify);
  void Show();
  size_t Remaining() const;
  std::string text_;
  std::string scratch_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace sky
