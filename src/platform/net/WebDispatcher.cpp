/*
 * Keeps one dispatcher object per current engine, so that finished web requests are delivered
 * every frame.
 */
#include "platform/net/WebDispatcher.h"

#include "platform/net/WebRequest.h"

namespace sky {
namespace {

Engine* g_engine = nullptr;
GameObject* g_object = nullptr;

}  // namespace

void WebDispatcher::Ensure() {
  Engine* engine = Engine::Current();
  if (!engine || (g_engine == engine && g_object)) return;
  g_engine = engine;
  g_object = engine->CreateObject(kObjectName);
  engine->KeepAcrossLoads(g_object);
  g_object->AddComponent<WebDispatcher>();
}

void WebDispatcher::OnFrame() { WebRequest::DeliverFinished(); }

void WebDispatcher::OnDestroyed() {
  // Only the remembered object clears the pointers; destroying an older one leaves its successor
  // registered.
  if (g_object == &gameObject()) {
    g_object = nullptr;
    g_engine = nullptr;
  }
}

}  // namespace sky
