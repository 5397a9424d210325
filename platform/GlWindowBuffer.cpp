// SPDX-License-Identifier: MIT
#include "platform/GlWindowBuffer.h"

#include <SDL.h>
#include <SDL_syswm.h>
// The X11 headers it brings define names (None, Bool, Window) that clash with the game's own:
// they stay in this file.
#include <epoxy/glx.h>

#include <cstring>
#include <string_view>

namespace {

// Mesa's software rasterisers: their windows have no retrace to wait for, and a present is a
// plain copy of memory to the screen.
[[nodiscard]] bool SoftwareRenderer() {
    const auto* Renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (Renderer == nullptr) {
        return false;
    }
    const std::string_view Name(Renderer);
    return Name.find("llvmpipe") != std::string_view::npos || Name.find("softpipe") != std::string_view::npos ||
           Name.find("swrast") != std::string_view::npos;
}

// An X11 window whose OpenGL goes through GLX and can copy rectangles of the back buffer.
[[nodiscard]] bool CopiesRectangles(SDL_Window* Window) {
    SDL_SysWMinfo Info;
    SDL_VERSION(&Info.version);
    if (SDL_GetWindowWMInfo(Window, &Info) != SDL_TRUE || Info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    if (glXGetCurrentContext() == nullptr || glXGetCurrentDisplay() == nullptr) {
        return false;
    }
    Display* Shown = glXGetCurrentDisplay();
    return epoxy_has_glx_extension(Shown, DefaultScreen(Shown), "GLX_MESA_copy_sub_buffer");
}

} // namespace

TGlWindowBuffer::TGlWindowBuffer(SDL_Window* Window) : Window(Window) {
    const char* Driver = SDL_GetCurrentVideoDriver();
    if (Driver != nullptr && std::strcmp(Driver, "offscreen") == 0) {
        Kind = TKind::Single;
    } else if (SoftwareRenderer() && CopiesRectangles(Window)) {
        Kind = TKind::CopiesRectangles;
    }
}

void TGlWindowBuffer::Present(const TRect& Drawn, bool Whole, TPoint Drawable) {
    if (Kind != TKind::CopiesRectangles) {
        SDL_GL_SwapWindow(Window);
        return;
    }
    Display* Shown = glXGetCurrentDisplay();
    const GLXDrawable Target = glXGetCurrentDrawable();
    if (Shown == nullptr || Target == 0) {
        return;
    }
    // One copy of the box around everything drawn: each copy flushes the rasteriser and waits
    // for the display server to take the pixels, which costs more than copying the unchanged
    // pixels between the parts again (the back buffer holds what is on screen there).
    // OpenGL counts rows from the bottom.
    const TRect In = (Whole ? TRect{0, 0, Drawable.X, Drawable.Y} : Drawn).Intersect({0, 0, Drawable.X, Drawable.Y});
    if (!In.IsEmpty()) {
        glXCopySubBufferMESA(Shown, Target, In.Left, Drawable.Y - In.Bottom, In.Width(), In.Height());
    }
}
