/*
 * Copies the global post-processing setting to the assigned camera on start.
 */
#include "app/GraphicSettings.h"

#include "core/GlobalSettings.h"
#include "platform/render/Camera.h"

namespace sky {

void GraphicSettings::OnStarted() {
  if (_cam) _cam->postProcessing = GlobalSettings::_PPS;
}

}  // namespace sky
