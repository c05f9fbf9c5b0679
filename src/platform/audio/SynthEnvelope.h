#pragma once

namespace sky {

// Attack, decay, sustain, release. Attack is linear; decay and release fall exponentially
// (each reaches about 2% of its way in its given time), as analogue envelopes do.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.2f;
};

class SynthEnvelope {
 public:
  void Start(const Adsr& adsr, float sampleRate);
  void Release();
  bool Done() const { return stage_ == Stage::Idle; }
  float Level() const { return level_; }

  float Next() {
    switch (stage_) {
      case Stage::Attack:
        level_ += attackStep_;
        if (level_ >= 1.0f) {
          level_ = 1.0f;
          stage_ = Stage::Decay;
        }
        break;
      case Stage::Decay:
        level_ = sustain_ + (level_ - sustain_) * decayCoef_;
        break;
      case Stage::Release:
        level_ *= releaseCoef_;
        if (level_ < 1e-4f) {
          level_ = 0.0f;
          stage_ = Stage::Idle;
        }
        break;
      case Stage::Idle:
        break;
    }
    return level_;
  }

 private:
  enum class Stage { Idle, Attack, Decay, Release };
  Stage stage_ = Stage::Idle;
  float level_ = 0.0f;
  float attackStep_ = 1.0f;
  float decayCoef_ = 0.0f;
  float sustain_ = 0.0f;
  float releaseCoef_ = 0.0f;
};

}  // namespace sky
