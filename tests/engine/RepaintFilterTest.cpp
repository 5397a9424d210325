// SPDX-License-Identifier: MIT
#include "engine/RepaintFilter.h"
#include "engine/TexelCover.h"
#include "platform/RecordingBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// A frame as the device and the canvas hand it over: a clear, one quad of the given texture at
// X, drawn with the given filtering.
struct TFrame {
    uint32_t Clear = 0;
    float X = 10.0f;
    TTextureHandle Texture = 0;
    bool Linear = false;
    TRect Clip{0, 0, 800, 600};
};

// A white 8x8 quad at X, its own batch.
void DrawQuad(TRenderBackend& Backend, float X, uint32_t Effect, TTextureHandle Texture) {
    const TVertex v[4] = {{X, 0, 0xFFFFFFFFu, 0, 0},
                          {X + 8, 0, 0xFFFFFFFFu, 1, 0},
                          {X + 8, 8, 0xFFFFFFFFu, 1, 1},
                          {X, 8, 0xFFFFFFFFu, 0, 1}};
    const uint16_t i[6] = {0, 1, 2, 0, 2, 3};
    Backend.DrawBatch(TPrimitive::Triangles, Effect, Texture, v, 4, i, 6);
}

void Draw(TRenderBackend& Backend, const TFrame& F) {
    Backend.Clear(F.Clear);
    Backend.BeginScene();
    Backend.SetClipRect(F.Clip);
    Backend.SetFiltering(F.Linear);
    DrawQuad(Backend, F.X, 1284, F.Texture);
    Backend.EndScene();
    Backend.Present();
}

struct TFiltered {
    TRecordingBackend* Inner;
    TRepaintFilter Filter;
    explicit TFiltered(int32_t RepaintEvery = 100) : TFiltered(new TRecordingBackend(800, 600), RepaintEvery) {}
    TFiltered(TRecordingBackend* Backend, int32_t RepaintEvery)
        : Inner(Backend), Filter(std::unique_ptr<TRenderBackend>(Backend), RepaintEvery) {}
};

} // namespace

// The second of two identical frames never reaches the screen; a frame that differs in anything
// it draws or in a texture it uses is drawn, exactly as it was handed over.
TEST(RepaintFilter, HoldsOnlyAFrameIdenticalToThePictureOnScreen) {
    struct TCase {
        const char* What;
        std::function<void(TFiltered&, TFrame&)> Change;
        bool Drawn;
    };
    const TCase cases[] = {
        {"nothing", [](TFiltered&, TFrame&) {}, false},
        {"a quad moved", [](TFiltered&, TFrame& F) { F.X += 0.25f; }, true},
        {"the clear colour", [](TFiltered&, TFrame& F) { F.Clear = 0xFF000001u; }, true},
        {"the filtering", [](TFiltered&, TFrame& F) { F.Linear = true; }, true},
        {"the clip", [](TFiltered&, TFrame& F) { F.Clip.Right = 799; }, true},
        {"the texture's pixels",
         [](TFiltered& T, TFrame& F) {
             const uint32_t pixel = 0xFF00FF00u;
             T.Filter.UpdateTexture(F.Texture, &pixel, 1, 1);
         },
         true},
        {"a repaint asked for", [](TFiltered& T, TFrame&) { T.Filter.Repaint(); }, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFiltered t;
        TFrame frame;
        frame.Texture = t.Filter.CreateTexture(1, 1, false);
        Draw(t.Filter, frame);
        Draw(t.Filter, frame);
        EXPECT_TRUE(t.Filter.LastHeld());
        const size_t batches = t.Inner->Batches.size();
        const size_t calls = t.Inner->Calls.size();
        c.Change(t, frame);
        Draw(t.Filter, frame);
        EXPECT_EQ(!t.Filter.LastHeld(), c.Drawn);
        EXPECT_EQ(t.Inner->Batches.size(), batches + (c.Drawn ? 1 : 0));
        EXPECT_EQ(t.Filter.Presents() + t.Filter.Held(), 3);
        if (c.Drawn) {
            // The frame arrives whole and in order: its starting state, the clear, the scene.
            EXPECT_EQ(t.Inner->Batches.back().Vertices[0].X, frame.X);
            EXPECT_EQ(t.Inner->Clears.back(), frame.Clear);
            EXPECT_EQ(t.Inner->Linear, frame.Linear);
            EXPECT_EQ(t.Inner->ClipRect().Right, frame.Clip.Right);
            ASSERT_GE(t.Inner->Calls.size(), calls + 4);
            EXPECT_EQ(t.Inner->Calls[t.Inner->Calls.size() - 1], TRecordingBackend::TCall::EndScene);
        } else {
            EXPECT_EQ(t.Inner->Calls.size(), calls);
        }
    }
}

// A still picture is drawn again every so many frames all the same, in case the desktop lost it.
TEST(RepaintFilter, AStillPictureIsDrawnAgainNowAndThen) {
    TFiltered t(10);
    const TFrame frame;
    for (int i = 0; i < 100; ++i) {
        Draw(t.Filter, frame);
    }
    EXPECT_EQ(t.Filter.Presents(), 10);
    EXPECT_EQ(t.Filter.Held(), 90);
    EXPECT_EQ(t.Inner->Batches.size(), 10u);
}

// Drawing state set between frames goes to the screen's backend at once, and the frame after
// it, starting from another state than the picture on screen, is drawn.
TEST(RepaintFilter, StateChangedBetweenFramesReachesTheScreenAtOnce) {
    TFiltered t;
    TFrame linear;
    linear.Linear = true;
    Draw(t.Filter, linear);
    Draw(t.Filter, linear); // held
    // The filtering changes between frames, where the filter hands it on at once.
    t.Filter.SetFiltering(false);
    EXPECT_FALSE(t.Inner->Linear);
    t.Filter.Clear(7);
    t.Filter.BeginScene();
    t.Filter.SetFiltering(true);
    t.Filter.EndScene();
    t.Filter.Present();
    EXPECT_FALSE(t.Filter.LastHeld());
    EXPECT_TRUE(t.Inner->Linear);
    EXPECT_EQ(t.Inner->Clears.back(), 7u);
}

// On a backend that keeps its picture, a frame that moves one quad redraws only where the quad
// was and where it is: the whole frame once within each of the two rectangles, then the limit
// is lifted. What changes the whole picture is drawn whole, and the full-redraw switch and a
// backend that keeps nothing draw every changed frame whole, though the damage is still found.
TEST(RepaintFilter, AFrameThatMovesAQuadRedrawsOnlyWhereItWasAndIs) {
    const TRect Screen{0, 0, 800, 600};
    struct TCase {
        const char* What;
        bool CanKeep;
        bool OnlyDamage;
        std::function<void(TFiltered&, TFrame&)> Change;
        std::vector<TRect> Limits;
        int64_t Damaged;
    };
    const auto Move = [](TFiltered&, TFrame& F) { F.X = 200.0f; };
    const TCase cases[] = {
        {"a quad moved", true, true, Move, {{99, 0, 110, 10}, {199, 0, 210, 10}, Screen}, 220},
        {"the clear colour", true, true, [](TFiltered&, TFrame& F) { F.Clear = 5; }, {}, 480000},
        {"a repaint asked for", true, true, [](TFiltered& T, TFrame&) { T.Filter.Repaint(); }, {}, 480000},
        {"the clip", true, true, [](TFiltered&, TFrame& F) { F.Clip.Bottom = 300; }, {{99, 0, 110, 10}, Screen}, 110},
        {"full redraws asked for", true, false, Move, {}, 220},
        {"a backend that keeps nothing", false, true, Move, {}, 220},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFiltered t;
        t.Inner->CanKeepPicture = c.CanKeep;
        t.Filter.SetRedrawOnlyDamage(c.OnlyDamage);
        TFrame frame;
        Draw(t.Filter, frame);
        // A first changed part asks the backend to keep its picture, which it has only from
        // the next present on: that frame is drawn whole.
        frame.X = 100.0f;
        Draw(t.Filter, frame);
        EXPECT_EQ(t.Inner->Keeping, c.CanKeep && c.OnlyDamage);
        EXPECT_TRUE(t.Inner->Limits.empty());
        const size_t batches = t.Inner->Batches.size();
        c.Change(t, frame);
        Draw(t.Filter, frame);
        EXPECT_EQ(t.Inner->Limits, c.Limits);
        EXPECT_EQ(t.Filter.DamagedPixels(), c.Damaged);
        // The quad is drawn once: whole, or in the one rectangle it reaches into (a pass over its
        // old place leaves it out, as it draws nothing there).
        EXPECT_EQ(t.Inner->Batches.size(), batches + 1);
    }
}

// A part is redrawn without the batches that cannot draw in it, except a batch whose blending
// the next one takes over: that one is drawn in every part, as it is before it in a whole frame.
TEST(RepaintFilter, APartLeavesOutBatchesThatMissItButNotOneThatLendsItsBlending) {
    const auto Count = [](const TRecordingBackend& Inner, uint32_t Effect) {
        return std::count_if(Inner.Batches.begin(), Inner.Batches.end(),
                             [Effect](const TRecordingBackend::TBatchRecord& B) { return B.Effect == Effect; });
    };
    static constexpr uint32_t Far = 0x0102u; // blending of its own, drawn far from the change
    for (const uint32_t Near : {0x0504u, KeepBlendingEffect}) {
        SCOPED_TRACE(Near);
        TFiltered t;
        t.Inner->CanKeepPicture = true;
        const auto Frame = [&t, Near](float X) {
            t.Filter.BeginScene();
            DrawQuad(t.Filter, 600.0f, Far, 0);
            DrawQuad(t.Filter, X, Near, 0);
            t.Filter.EndScene();
            t.Filter.Present();
        };
        Frame(10.0f);
        Frame(100.0f);
        t.Inner->Batches.clear();
        Frame(200.0f);
        ASSERT_EQ(t.Inner->Limits.size(), 3u); // the two places of the moved quad, then the whole
        EXPECT_EQ(Count(*t.Inner, Near), 1);
        EXPECT_EQ(Count(*t.Inner, Far), Near == KeepBlendingEffect ? 2 : 0);
    }
}

// Pictures that change whole one after another (a turning background alone) stop the backend
// keeping its picture, which would cost it a copy for each.
TEST(RepaintFilter, WholeChangesInARowStopKeepingThePicture) {
    TFiltered t;
    t.Inner->CanKeepPicture = true;
    TFrame frame;
    Draw(t.Filter, frame);
    frame.X = 100.0f;
    Draw(t.Filter, frame);
    EXPECT_TRUE(t.Inner->Keeping);
    int kept = 0;
    for (uint32_t i = 1; i <= 20; ++i) {
        frame.Clear = i;
        Draw(t.Filter, frame);
        kept += t.Inner->Keeping ? 1 : 0;
    }
    EXPECT_FALSE(t.Inner->Keeping);
    EXPECT_LT(kept, 10);
}

// Behind a still scene the background changes whole (a turning sky): what an opaque picture
// drawn later hides of it is not redrawn, in cells of eight pixels. Anything that lets the
// background show through, or is drawn before it, hides nothing.
TEST(RepaintFilter, WhatAnOpaquePictureDrawnLaterHidesIsNotRedrawn) {
    const TRect Screen{0, 0, 800, 600};
    constexpr uint32_t Opaque = 0xFF808080u;
    struct TCase {
        const char* What;
        uint32_t Color;
        uint32_t Effect;
        std::vector<uint32_t> Texels; // 2x2, empty: untextured
        bool CoverFirst;
        std::vector<TRect> Limits;
    };
    const std::vector<uint32_t> OpaqueTexels{Opaque, Opaque, Opaque, Opaque};
    const std::vector<TRect> RightOnly{{600, 0, 800, 600}, Screen};
    const TCase cases[] = {
        {"an opaque quad", Opaque, 0x504, {}, false, RightOnly},
        {"a quad of opaque texels, copied", Opaque, 0x001, OpaqueTexels, false, RightOnly},
        {"a translucent quad", 0xFE808080u, 0x504, {}, false, {}},
        {"a quad that adds light", Opaque, 0x101, {}, false, {}},
        {"an opaque quad drawn before", Opaque, 0x504, {}, true, {}},
    };
    const auto Quad = [](TRenderBackend& Backend, float L, float T, float R, float B, uint32_t Color, uint32_t Effect,
                         TTextureHandle Texture) {
        const TVertex v[4] = {{L, T, Color, 0, 0}, {R, T, Color, 1, 0}, {R, B, Color, 1, 1}, {L, B, Color, 0, 1}};
        const uint16_t i[6] = {0, 1, 3, 1, 2, 3};
        Backend.DrawBatch(TPrimitive::Triangles, Effect, Texture, v, 4, i, 6);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFiltered t;
        t.Inner->CanKeepPicture = true;
        TTextureHandle texture = 0;
        if (!c.Texels.empty()) {
            texture = t.Filter.CreateTexture(2, 2, false);
            t.Filter.UpdateTexture(texture, c.Texels.data(), 2, 2);
        }
        const auto Frame = [&](uint32_t Sky) {
            t.Filter.BeginScene();
            if (c.CoverFirst) {
                Quad(t.Filter, -8, -8, 600, 608, c.Color, c.Effect, texture);
            }
            Quad(t.Filter, 0, 0, 800, 600, Sky, 0x001, 0);
            if (!c.CoverFirst) {
                Quad(t.Filter, -8, -8, 600, 608, c.Color, c.Effect, texture);
            }
            t.Filter.EndScene();
            t.Filter.Present();
        };
        // A small change first makes the backend keep its picture.
        Frame(0xFF000001u);
        Frame(0xFF000001u);
        Frame(0xFF000002u);
        t.Inner->Limits.clear();
        Frame(0xFF000003u);
        EXPECT_EQ(t.Inner->Limits, c.Limits);
        EXPECT_EQ(t.Filter.DamagedPixels(), c.Limits.empty() ? 480000 : 120000);
    }
}

// Only what lies over transparent texels of a picture shows the change under it.
TEST(TexelCover, OpaqueTexelsHideWhatIsUnderThem) {
    TTexelCover cover;
    cover.Created(7, false);
    std::vector<uint32_t> pixels(16 * 16, 0xFF000000u);
    pixels[9 * 16 + 13] = 0x80000000u;
    cover.Uploaded(7, pixels.data(), 16, 16);
    EXPECT_TRUE(cover.Opaque(7, 0, 0, 12, 16));
    EXPECT_FALSE(cover.Opaque(7, 0, 0, 16, 16));
    EXPECT_FALSE(cover.Opaque(7, 0, 0, 17, 16)) << "past the texture's edge";
    EXPECT_FALSE(cover.Opaque(8, 0, 0, 1, 1)) << "an unknown texture";
    cover.Created(9, true);
    cover.Uploaded(9, pixels.data(), 16, 16);
    EXPECT_FALSE(cover.Opaque(9, 0, 0, 4, 4)) << "mip levels mix texels";

    // A row wider than the longest run of opaque blocks kept (255) is checked run after run.
    std::vector<uint32_t> wide(1100 * 4, 0xFF000000u);
    wide[2 * 1100 + 1090] = 0;
    cover.Created(10, false);
    cover.Uploaded(10, wide.data(), 1100, 4);
    EXPECT_TRUE(cover.Opaque(10, 0, 0, 1088, 4));
    EXPECT_FALSE(cover.Opaque(10, 0, 0, 1100, 4));
    EXPECT_FALSE(cover.Opaque(10, 1020, 1, 1091, 3));
    EXPECT_TRUE(cover.Opaque(10, 1092, 0, 1100, 4));

    // A 16x16 quad showing the texture one to one over (100, 100): its pixels over the
    // transparent texel (13, 9), and the neighbours filtering mixes in, are not covered.
    const TVertex corners[6] = {{99.5f, 99.5f, 0xFFFFFFFFu, 0, 0},   {115.5f, 99.5f, 0xFFFFFFFFu, 1, 0},
                                {99.5f, 115.5f, 0xFFFFFFFFu, 0, 1},  {115.5f, 99.5f, 0xFFFFFFFFu, 1, 0},
                                {115.5f, 115.5f, 0xFFFFFFFFu, 1, 1}, {99.5f, 115.5f, 0xFFFFFFFFu, 0, 1}};
    TOpaqueQuad quad;
    ASSERT_TRUE(FindOpaqueQuad(corners, 0x504, 7, quad));
    EXPECT_EQ(quad.Pixels, (TRect{100, 100, 116, 116}));
    EXPECT_TRUE(cover.Covers(quad, {100, 100, 108, 116}));
    EXPECT_TRUE(cover.Covers(quad, {108, 100, 116, 104}));
    EXPECT_FALSE(cover.Covers(quad, {108, 108, 116, 112}));
    EXPECT_FALSE(cover.Covers(quad, {108, 100, 117, 104})) << "past the quad";

    // Not a cover: a corner off the rectangle (turned), two triangles on the same half, a
    // translucent corner.
    TVertex turned[6];
    std::copy(std::begin(corners), std::end(corners), turned);
    turned[0].X += 1.0f;
    EXPECT_FALSE(FindOpaqueQuad(turned, 0x504, 7, quad));
    TVertex half[6];
    std::copy(std::begin(corners), std::end(corners), half);
    half[3] = corners[0];
    half[4] = corners[1];
    half[5] = corners[2];
    EXPECT_FALSE(FindOpaqueQuad(half, 0x504, 7, quad));
    TVertex faded[6];
    std::copy(std::begin(corners), std::end(corners), faded);
    faded[4].Color = 0xFEFFFFFFu;
    EXPECT_FALSE(FindOpaqueQuad(faded, 0x504, 7, quad));
}
