/*
 * Sets up a render target's bounded size and black starting image.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace engine {

// Asking for 0 x 9000 gives 1 x 8192; pixels_ must be declared after both sizes.
RenderTarget::RenderTarget(int width, int height)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)),
      pixels_(width_, height_, Color::Black()) {}

RenderTarget::~RenderTarget() = default;

}  // namespace engine
