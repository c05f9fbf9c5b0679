/*
 * Adds two sections to the driver's dump: frame timings taken from the engine's profile, and the
 * state of the shared clip library and audio system. Both callbacks only gather figures into JSON,
 * and take effect once RegisterEngineDumpSections has handed them to DumpWriter.
 */
#include "app/EngineDump.h"

#include "app/DumpWriter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"

namespace sky {
namespace {

void DumpProfile(Engine& engine, nlohmann::json& out) {
  const FrameProfile& profile = engine.profile();
  nlohmann::json phases = nlohmann::json::object();
  // Walks the phases by number, so a phase added below kPhaseCount shows up here without further
  // changes; Name supplies its JSON key.
  for (int p = 0; p < FrameProfile::kPhaseCount; ++p) {
    auto phase = static_cast<FrameProfile::Phase>(p);
    const FrameProfile::Figures& f = profile.Of(phase);
    phases[FrameProfile::Name(phase)] = {
        {"meanMicros", profile.MeanMicros(phase)}, {"maxMicros", f.maxMicros}, {"lastMicros", f.lastMicros}};
  }
  out["profile"] = {{"frames", profile.frames()},
                    {"physicsSteps", profile.physicsSteps()},
                    {"meanFrameMicros", profile.MeanFrameMicros()},
                    {"maxFrameMicros", profile.MaxFrameMicros()},
                    {"meanStepMicros", profile.MeanStepMicros()},
                    {"phases", phases}};
}

void DumpAudio(Engine&, nlohmann::json& out) {
  ClipLibrary& clips = ClipLibrary::Shared();
  nlohmann::json inMemory = nlohmann::json::array();
  nlohmann::json renders = nlohmann::json::object();
  for (const std::string& name : ClipLibrary::Names()) {
    // Skips a name that is not cached before Get is reached, so the dump looks only at clips the
    // library already holds.
    if (!clips.IsCached(name)) continue;
    const AudioClip* clip = clips.Get(name);
    if (clip->IsRendered()) inMemory.push_back(name);
    // Independent of the test above: a clip that was rendered earlier but is not rendered now is
    // missing from "clipsInMemory" yet still has its count here.
    if (clip->RenderCount() > 0) renders[name] = clip->RenderCount();
  }
  out["audio"] = {{"backend", AudioSystem::Shared().BackendName()},
                  {"clipsKnown", clips.CachedCount()},
                  {"clipsInMemory", inMemory},
                  {"renders", renders},
                  {"uploads", AudioSystem::Shared().UploadedClipCount()}};
}

}  // namespace

void RegisterEngineDumpSections() {
  DumpWriter::AddSection("profile", DumpProfile);
  DumpWriter::AddSection("audio", DumpAudio);
}

}  // namespace sky
