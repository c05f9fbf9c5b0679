/*
 * Hides the ball's mesh and raises _getEnergy when the player enters, then shows the mesh again on
 * exit. Health::AddEnergy receives the event.
 */
#include "race/combat/EnergyBall.h"

#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

namespace sky {
namespace {
bool IsPlayer(const ContactInfo& info) { return info.other && info.other->gameObject().tag() == "Player"; }
}  // namespace

void EnergyBall::OnCreated() {
  if (GameObject* indicator = engine().Find(kIndicatorName)) _imageEnergy = indicator->GetComponent<Image>();
}

void EnergyBall::OnTriggerEnter(const ContactInfo& info) {
  if (!IsPlayer(info)) return;
  // Only the renderer is switched off; the object stays active for the later exit.
  if (Renderer* mesh = _MR.get()) mesh->SetEnabled(false);
  _getEnergy.Raise();
}

void EnergyBall::OnTriggerExit(const ContactInfo& info) {
  if (!IsPlayer(info)) return;
  if (Renderer* mesh = _MR.get()) mesh->SetEnabled(true);
}

}  // namespace sky
