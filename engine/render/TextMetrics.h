#pragma once
// How big a text comes out in the UI font, in pixels, as the renderer will draw it: one line, or
// wrapped at a width. Builders use it to size labels and tests to check that no label overflows.
// Without the font file it falls back to a wide estimate.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

Vec2 MeasureText(const std::string& text, int px, int wrapWidth = 0);  // wrapWidth 0: no wrapping

// Sizes already measured are kept to be asked again, up to this many; then the kept ones are
// dropped and it fills again (a count or a timer makes a new text every frame).
inline constexpr std::size_t kMeasuredSizesKept = 4096;
std::size_t MeasuredSizesHeld();  // how many are kept now

// Every MeasureText call from now on is also handed to `record`, as it was asked (before the size
// is clamped), until this is called again with none: lets a test gather what the screens measure.
using MeasureRecorder = std::function<void(const std::string& text, int px, int wrapWidth)>;
void RecordMeasuring(MeasureRecorder record);

}  // namespace engine
