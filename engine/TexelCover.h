// SPDX-License-Identifier: MIT
#pragma once

#include "platform/RenderBackend.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// A rectangle drawn as two triangles that paints every pixel it covers opaquely, hiding what
// was drawn there before: full vertex alpha, a plain copy or ordinary alpha blending, corners on
// the pixel grid's axes and a texture (if any) that is not turned, only scaled. Pixels are the
// pixels it surely paints; the texture coordinate at the centre of pixel x is U0 + x * UPerPixel
// (V alike down the rows).
struct TOpaqueQuad {
    TRect Pixels;
    TTextureHandle Texture = 0;
    float U0 = 0.0f;
    float UPerPixel = 0.0f;
    float V0 = 0.0f;
    float VPerPixel = 0.0f;
};

// Whether the six corners of two triangles, drawn with Effect, make such a rectangle.
[[nodiscard]] bool FindOpaqueQuad(const TVertex (&Corners)[6], uint32_t Effect, TTextureHandle Texture,
                                  TOpaqueQuad& Quad);

// Where each texture is fully opaque, in blocks of Block x Block texels, from the pixels of its
// last upload: a quad that shows only opaque texels with full vertex alpha and ordinary blending
// hides whatever was drawn under it. Textures with mip levels are never taken as opaque (their
// smaller levels mix in neighbours).
class TTexelCover {
public:
    static constexpr int32_t Block = 4;

    // The opaque blocks of one texture, found once for the many cells one quad is asked about.
    class TBlocks {
    public:
        // Whether every texel of [U0, U1) x [V0, V1) lies in the texture and is opaque.
        [[nodiscard]] bool Opaque(int32_t U0, int32_t V0, int32_t U1, int32_t V1) const;
        // Whether Quad, showing this texture, paints every pixel of Area (inside its Pixels)
        // opaquely: its texture shows only opaque texels there, with a texel to spare on every
        // side for filtering.
        [[nodiscard]] bool Covers(const TOpaqueQuad& Quad, const TRect& Area) const;

    private:
        friend class TTexelCover;
        bool MipMapping = false;
        int32_t Width = 0;
        int32_t Height = 0;
        int32_t Columns = 0;
        // Per block, row by row: how many blocks from it rightward have only texels of full
        // alpha, up to 255 (0: it has one that is not). A row's span is checked a run at a time.
        std::vector<uint8_t> Runs;
    };

    void Created(TTextureHandle Texture, bool MipMapping);
    void Uploaded(TTextureHandle Texture, const uint32_t* Pixels, int32_t Width, int32_t Height);
    void Deleted(TTextureHandle Texture);

    // The opaque blocks of Texture, or null when it is unknown or has none to tell.
    [[nodiscard]] const TBlocks* Find(TTextureHandle Texture) const;
    // Whether every texel of [U0, U1) x [V0, V1) lies in the texture and is opaque.
    [[nodiscard]] bool Opaque(TTextureHandle Texture, int32_t U0, int32_t V0, int32_t U1, int32_t V1) const;
    // Whether Quad paints every pixel of Area (inside its Pixels) opaquely: untextured, or its
    // texture's blocks say so (TBlocks::Covers).
    [[nodiscard]] bool Covers(const TOpaqueQuad& Quad, const TRect& Area) const;

private:
    std::unordered_map<TTextureHandle, TBlocks> Maps;
};
