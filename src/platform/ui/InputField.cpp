/*
 * Edits a UTF-8 text whose caret and limit count code points, converting to byte offsets only to
 * insert or erase. Incoming text is cleaned into a scratch buffer first, and a real change ends in
 * Changed, which updates the labels before it runs the handlers. Typing and deleting need focus,
 * while SetText does not.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Utf8.h"

namespace sky {

InputField::InputField() {
  text_.reserve(64);
  scratch_.reserve(64);
}

// A limit lowered below the current length yields 0 instead of wrapping around: with 12 code
// points and a limit of 10, nothing more fits.
size_t InputField::Remaining() const {
  if (characterLimit <= 0) return std::numeric_limits<size_t>::max();
  size_t used = utf8::CodePointCount(text_);
  size_t limit = static_cast<size_t>(characterLimit);
  return used >= limit ? 0 : limit - used;
}

void InputField::SetText(std::string_view text) { Replace(text, true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Replace(text, false); }

void InputField::Replace(std::string_view text, bool notify) {
  scratch_.clear();
  size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : std::numeric_limits<size_t>::max();
  utf8::AppendPrintable(scratch_, text, limit);
  // Compared after cleaning, so input that differs only in dropped characters leaves the caret
  // alone and runs no handler.
  if (scratch_ == text_) return;
  text_.swap(scratch_);
  caret_ = static_cast<int>(utf8::CodePointCount(text_));
  Changed(notify);
}

void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(utf8::CodePointCount(text_)));
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  caret_ = static_cast<int>(utf8::CodePointCount(text_));
  SetSelected(true);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the handler runs, so a handler that deactivates the field again returns at
  // once.
  focused_ = false;
  SetSelected(false);
  onEndEdit.Invoke(text_);
}

void InputField::InsertText(std::string_view typed) {
  if (!focused_) return;
  scratch_.clear();
  size_t added = utf8::AppendPrintable(scratch_, typed, Remaining());
  if (added == 0) return;
  text_.insert(utf8::ByteOffset(text_, static_cast<size_t>(caret_)), scratch_);
  caret_ += static_cast<int>(added);
  Changed(true);
}

void InputField::DeleteBackward() {
  if (!focused_ || caret_ == 0) return;
  // With one Latin and one Cyrillic letter and the caret at 2, the range is bytes 1 to 3, so a
  // whole letter goes and the UTF-8 stays valid.
  size_t end = utf8::ByteOffset(text_, static_cast<size_t>(caret_));
  size_t begin = utf8::ByteOffset(text_, static_cast<size_t>(caret_ - 1));
  text_.erase(begin, end - begin);
  --caret_;
  Changed(true);
}

void InputField::Changed(bool notify) {
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Label* label = textComponent.get()) label->SetText(text_);
  if (Label* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::OnEnabled() {
  Selectable::OnEnabled();
  Show();
}

void InputField::OnDisabled() {
  // Disabling a focused field still ends the edit and runs onEndEdit.
  DeactivateInputField();
  Selectable::OnDisabled();
}

void InputField::OnPointerClicked(const PointerEvent&) { ActivateInputField(); }

}  // namespace sky
