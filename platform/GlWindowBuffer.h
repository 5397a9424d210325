// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Types.h"


struct SDL_Window;

// What a window's own buffer does with a picture between presents. Most windows swap their
// back buffer with the one on show, and what the back buffer then holds is undefined: a
// picture kept between frames must live in a frame buffer of its own and be copied over at
// every present. Two kinds of window keep it themselves, and a frame that changes little may
// then redraw only that part straight into the window:
// - an offscreen window (the headless game) is a single buffer that presents change nothing;
// - a window drawn by a software rasteriser that can copy rectangles of its back buffer to the
//   screen (there is no retrace to wait for there): presents copy the box around what frames
//   drew and leave the back buffer as it was.
class TGlWindowBuffer {
public:
    // Looks at Window with its OpenGL context current.
    explicit TGlWindowBuffer(SDL_Window* Window);

    // Whether the back buffer still holds the picture presented last after a present.
    [[nodiscard]] bool Keeps() const { return Kind != TKind::Swapped; }
    // Shows what was drawn since the last present: Drawn is the box around it in the drawable
    // (top-left origin), Whole says the whole drawable changed.
    void Present(const TRect& Drawn, bool Whole, TPoint Drawable);
    // From now on behaves as a window that swaps (tests use it to check the frame-buffer path).
    void ForgetKeeping() { Kind = TKind::Swapped; }

private:
    enum class TKind : uint8_t { Swapped, Single, CopiesRectangles };
    SDL_Window* Window;
    TKind Kind = TKind::Swapped;
};
