// SPDX-License-Identifier: MIT
#include "engine/TexelCover.h"

#include <algorithm>
#include <cmath>

void TTexelCover::Created(TTextureHandle Texture, bool MipMapping) {
    if (Texture != 0) {
        TBlocks Fresh;
        Fresh.MipMapping = MipMapping;
        Maps[Texture] = std::move(Fresh);
    }
}

void TTexelCover::Uploaded(TTextureHandle Texture, const uint32_t* Pixels, int32_t Width, int32_t Height) {
    const auto Found = Maps.find(Texture);
    if (Found == Maps.end()) {
        return;
    }
    TBlocks& Map = Found->second;
    Map.Runs.clear();
    Map.Width = 0;
    Map.Height = 0;
    Map.Columns = 0;
    if (Map.MipMapping || Pixels == nullptr || Width <= 0 || Height <= 0) {
        return;
    }
    const int32_t Columns = (Width + Block - 1) / Block;
    const int32_t Rows = (Height + Block - 1) / Block;
    // A block at the right or bottom edge stands for the texels it has: queries never reach
    // past the texture.
    Map.Runs.assign(static_cast<size_t>(Columns) * static_cast<size_t>(Rows), 1);
    for (int32_t y = 0; y < Height; ++y) {
        uint8_t* BlockRow = Map.Runs.data() + static_cast<size_t>(y / Block) * static_cast<size_t>(Columns);
        const uint32_t* Row = Pixels + static_cast<size_t>(y) * static_cast<size_t>(Width);
        for (int32_t x = 0; x < Width; ++x) {
            if ((Row[x] >> 24) != 0xFFu) {
                BlockRow[x / Block] = 0;
            }
        }
    }
    // Each opaque block counts the opaque blocks from it to the right, up to 255.
    for (int32_t r = 0; r < Rows; ++r) {
        uint8_t* BlockRow = Map.Runs.data() + static_cast<size_t>(r) * static_cast<size_t>(Columns);
        uint32_t Run = 0;
        for (int32_t c = Columns - 1; c >= 0; --c) {
            Run = BlockRow[c] == 0 ? 0 : std::min<uint32_t>(Run + 1, 255);
            BlockRow[c] = static_cast<uint8_t>(Run);
        }
    }
    Map.Width = Width;
    Map.Height = Height;
    Map.Columns = Columns;
}

void TTexelCover::Deleted(TTextureHandle Texture) {
    Maps.erase(Texture);
}

const TTexelCover::TBlocks* TTexelCover::Find(TTextureHandle Texture) const {
    const auto Found = Maps.find(Texture);
    return Found == Maps.end() || Found->second.Runs.empty() ? nullptr : &Found->second;
}

bool TTexelCover::Opaque(TTextureHandle Texture, int32_t U0, int32_t V0, int32_t U1, int32_t V1) const {
    const TBlocks* Blocks = Find(Texture);
    return Blocks != nullptr && Blocks->Opaque(U0, V0, U1, V1);
}

bool TTexelCover::Covers(const TOpaqueQuad& Quad, const TRect& Area) const {
    if (Quad.Texture == 0) {
        return !Area.IsEmpty() && Quad.Pixels.Intersect(Area) == Area;
    }
    const TBlocks* Blocks = Find(Quad.Texture);
    return Blocks != nullptr && Blocks->Covers(Quad, Area);
}

bool TTexelCover::TBlocks::Opaque(int32_t U0, int32_t V0, int32_t U1, int32_t V1) const {
    if (Runs.empty() || U0 < 0 || V0 < 0 || U1 > Width || V1 > Height || U0 >= U1 || V0 >= V1) {
        return false;
    }
    const int32_t First = U0 / Block;
    const int32_t Last = (U1 - 1) / Block;
    for (int32_t r = V0 / Block; r <= (V1 - 1) / Block; ++r) {
        const uint8_t* Row = Runs.data() + static_cast<size_t>(r) * static_cast<size_t>(Columns);
        for (int32_t c = First; c <= Last; c += Row[c]) {
            if (Row[c] == 0) {
                return false;
            }
        }
    }
    return true;
}

bool TTexelCover::TBlocks::Covers(const TOpaqueQuad& Quad, const TRect& Area) const {
    if (Area.IsEmpty() || Quad.Pixels.Intersect(Area) != Area || Runs.empty()) {
        return false;
    }
    // The texels sampled at the centres of the area's first and last pixels, with the neighbours
    // linear filtering mixes in (and a little to spare for rounding).
    const auto Span = [](float Start, float PerPixel, int32_t First, int32_t Last, int32_t Size, int32_t& Low,
                         int32_t& High) {
        const float A = (Start + static_cast<float>(First) * PerPixel) * static_cast<float>(Size);
        const float B = (Start + static_cast<float>(Last) * PerPixel) * static_cast<float>(Size);
        const float Min = std::clamp(std::min(A, B), -1e6f, 1e6f);
        const float Max = std::clamp(std::max(A, B), -1e6f, 1e6f);
        constexpr float Spare = 1.0f / 64.0f;
        Low = static_cast<int32_t>(std::floor(Min - 0.5f - Spare));
        High = static_cast<int32_t>(std::floor(Max + 0.5f + Spare)) + 1;
        // At the texture's edges the sampler mirrors: the neighbour past the edge is the edge's
        // own texel.
        if (Min >= 0.0f) {
            Low = std::max(Low, 0);
        }
        if (Max <= static_cast<float>(Size)) {
            High = std::min(High, Size);
        }
    };
    int32_t U0 = 0;
    int32_t U1 = 0;
    int32_t V0 = 0;
    int32_t V1 = 0;
    Span(Quad.U0, Quad.UPerPixel, Area.Left, Area.Right - 1, Width, U0, U1);
    Span(Quad.V0, Quad.VPerPixel, Area.Top, Area.Bottom - 1, Height, V0, V1);
    return Opaque(U0, V0, U1, V1);
}

namespace {

// Effect codes whose result ignores what is under it when the source is opaque: a plain copy
// (one, zero) and ordinary alpha blending (source alpha, one minus source alpha).
constexpr uint32_t PlainCopy = 0x001u;
constexpr uint32_t AlphaBlend = 0x504u;

} // namespace

bool FindOpaqueQuad(const TVertex (&Corners)[6], uint32_t Effect, TTextureHandle Texture, TOpaqueQuad& Quad) {
    if (Effect != PlainCopy && Effect != AlphaBlend) {
        return false;
    }
    float MinX = Corners[0].X;
    float MaxX = Corners[0].X;
    float MinY = Corners[0].Y;
    float MaxY = Corners[0].Y;
    for (const TVertex& V : Corners) {
        if ((V.Color >> 24) != 0xFFu || !std::isfinite(V.X) || !std::isfinite(V.Y) || !std::isfinite(V.U) ||
            !std::isfinite(V.V)) {
            return false;
        }
        MinX = std::min(MinX, V.X);
        MaxX = std::max(MaxX, V.X);
        MinY = std::min(MinY, V.Y);
        MaxY = std::max(MaxY, V.Y);
    }
    if (!(MinX < MaxX) || !(MinY < MaxY) || MaxX - MinX > 1e6f || MaxY - MinY > 1e6f) {
        return false;
    }
    // Every corner on one of the rectangle's corners, with the texture coordinate of its column
    // and of its row; each triangle three different corners, the two leaving out opposite ones,
    // so they meet along a diagonal and fill the rectangle.
    float U[2] = {0.0f, 0.0f};
    float V[2] = {0.0f, 0.0f};
    bool ColumnSeen[2] = {false, false};
    bool RowSeen[2] = {false, false};
    int Codes[6] = {};
    for (int k = 0; k < 6; ++k) {
        const TVertex& C = Corners[k];
        if ((C.X != MinX && C.X != MaxX) || (C.Y != MinY && C.Y != MaxY)) {
            return false;
        }
        const int Column = C.X == MaxX ? 1 : 0;
        const int Row = C.Y == MaxY ? 1 : 0;
        if ((ColumnSeen[Column] && U[Column] != C.U) || (RowSeen[Row] && V[Row] != C.V)) {
            return false;
        }
        ColumnSeen[Column] = true;
        RowSeen[Row] = true;
        U[Column] = C.U;
        V[Row] = C.V;
        Codes[k] = Column | Row << 1;
    }
    int LeftOut[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        const int A = Codes[3 * t];
        const int B = Codes[3 * t + 1];
        const int C = Codes[3 * t + 2];
        if (A == B || B == C || A == C) {
            return false;
        }
        LeftOut[t] = 6 - A - B - C;
    }
    if ((LeftOut[0] ^ LeftOut[1]) != 3) {
        return false;
    }
    // A pixel is painted when its centre (whole coordinates) lies inside; a quarter of a pixel to
    // spare keeps edge rules and rounding out of it.
    Quad.Pixels = {static_cast<int32_t>(std::ceil(MinX + 0.25f)), static_cast<int32_t>(std::ceil(MinY + 0.25f)),
                   static_cast<int32_t>(std::floor(MaxX - 0.25f)) + 1,
                   static_cast<int32_t>(std::floor(MaxY - 0.25f)) + 1};
    Quad.Texture = Texture;
    Quad.UPerPixel = (U[1] - U[0]) / (MaxX - MinX);
    Quad.U0 = U[0] - MinX * Quad.UPerPixel;
    Quad.VPerPixel = (V[1] - V[0]) / (MaxY - MinY);
    Quad.V0 = V[0] - MinY * Quad.VPerPixel;
    return !Quad.Pixels.IsEmpty();
}
