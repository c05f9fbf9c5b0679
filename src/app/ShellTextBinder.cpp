/*
 * Keeps a list of labels with the text entry each one shows, and fills them in one pass when the
 * component starts. Bind shows the fallback at once, so a label bound after that pass keeps it
 * until Apply runs again.
 */
#include "app/ShellTextBinder.h"

#include "app/ShellTexts.h"

namespace sky {

ShellTextBinder& ShellTextBinder::Of(Engine& engine) {
  if (ShellTextBinder* binder = engine.FindObjectOfType<ShellTextBinder>()) return *binder;
  return *engine.CreateObject("ShellTextBinder")->AddComponent<ShellTextBinder>();
}

void ShellTextBinder::Bind(Label* label, size_t index, const char* fallback, int part) {
  if (!label) return;
  label->SetText(fallback);
  // The binding copies the fallback into its own string, so the caller's pointer need not outlive
  // the call.
  bindings_.push_back({label, index, part, fallback});
}

void ShellTextBinder::OnStarted() { Apply(); }

void ShellTextBinder::Apply() {
  for (const Binding& b : bindings_) {
    Label* label = b.label.get();
    if (!label) continue;
    label->SetText(b.part == kWhole ? ShellTexts::Text(b.index, b.fallback.c_str())
                                    : ShellTexts::Part(b.index, static_cast<size_t>(b.part), b.fallback.c_str()));
  }
}

}  // namespace sky
