#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace VARN {

// The blur behind windows, done on pixels in memory. Each pass draws the picture twice with
// four taps at (±offset, ±offset) texels, averaged as bilinear samples would be: per axis the
// weights are offset/2, 1 − offset, offset/2. The passes run on a copy reduced by `downsample`
// in each direction (box-averaged) and the result is scaled back up bilinearly: at full size
// the half-texel taps barely soften a phone-sized picture, and every pass would cost the
// square of the reduction more.
class BlurFilter {
 public:
  struct Params {
    int passes = 3;
    float offset = 0.5f;  // texels of the reduced picture, 0..1
    int downsample = 4;   // 1..8
  };

  // Blurs `size` ARGB pixels from `source` (rows of `sourcePitch` pixels) into `target` (rows
  // of `targetPitch` pixels, the same size). The output is opaque. The filter keeps its
  // scratch buffers between calls.
  void Apply(const uint32_t* source, int sourcePitch, glm::ivec2 size, uint32_t* target,
             int targetPitch, const Params& params);

 private:
  void Downsample(const uint32_t* source, int sourcePitch, glm::ivec2 size, int factor);
  void Blit(int sideWeight);
  void Upsample(glm::ivec2 size, int factor, uint32_t* target, int targetPitch);

  glm::ivec2 _small{0};
  std::vector<uint32_t> _a, _b;
  std::vector<uint32_t> _rows;  // the reduced rows widened to the full width
  std::vector<int> _x0, _x1, _wx;
};

}  // namespace VARN
