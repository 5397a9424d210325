// SPDX-License-Identifier: MIT
#include "platform/GlBackend.h"
#include "platform/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Every test starts from a frame cleared to this colour, and probes outside what they draw expect
// it back.
constexpr uint32_t Blue = 0xFF0000FFu;

// A hidden window with the OpenGL renderer; tests skip when the machine has no OpenGL 3.3.
struct TGlFixture : ::testing::Test {
    // Each test starts inside an open scene on a blue frame, so a test's first draw needs no
    // BeginScene of its own.
    void SetUp() override {
        Window = TGameWindow::Create("test", true);
        if (!Window) {
            GTEST_SKIP() << "no video system for a hidden window (SDL_VIDEODRIVER=offscreen needs EGL)";
        }
        Backend = Window->CreateBackend(TDisplaySettings{});
        if (!Backend) {
            GTEST_SKIP() << "OpenGL 3.3 core is not available here";
        }
        // A non-owning view of Backend for calls only the OpenGL renderer has, such as DrawCalls
        // and KeepInFrameBuffer.
        Gl = static_cast<TGlBackend*>(Backend.get());
        ASSERT_TRUE(Backend->BeginScene());
        Backend->SetFiltering(false);
        Backend->Clear(Blue);
    }

    // A solid quad over the rectangle, drawn as the canvas draws it (two triangles).
    // With a texture, U runs from 0 to RightU across it.
    void Quad(float L, float T, float R, float B, uint32_t Color, uint32_t Effect, TTextureHandle Texture = 0,
              float RightU = 1.0f) {
        // Textured quads are moved up and left by half a pixel: a 16x16 quad from 0,0 has its
        // corners at -0.5 and 15.5.
        const float Shift = Texture != 0 ? 0.5f : 0.0f;
        const TVertex V[4] = {{L - Shift, T - Shift, Color, 0, 0},
                              {R - Shift, T - Shift, Color, RightU, 0},
                              {R - Shift, B - Shift, Color, RightU, 1},
                              {L - Shift, B - Shift, Color, 0, 1}};
        // Two triangles on the diagonal from corner 1 to corner 3: top-left, top-right,
        // bottom-left, then top-right, bottom-right, bottom-left.
        const uint16_t I[6] = {0, 1, 3, 1, 2, 3};
        Backend->DrawBatch(TPrimitive::Triangles, Effect, Texture, V, 4, I, 6);
    }

    // A 1x1 texture of one pixel, so every point of a quad samples the same colour. A failed
    // creation is recorded by EXPECT and still returns its handle.
    TTextureHandle Texel(uint32_t Pixel) {
        const TTextureHandle Handle = Backend->CreateTexture(1, 1, false);
        EXPECT_NE(Handle, 0u);
        EXPECT_TRUE(Backend->UpdateTexture(Handle, &Pixel, 1, 1));
        return Handle;
    }

    // Reads back the whole frame on each call and indexes it row by row with the backend's width.
    // The top byte is forced to 0xFF, so only colour is compared, not the alpha that comes back.
    uint32_t PixelAt(int X, int Y) {
        std::vector<uint32_t> Pixels;
        EXPECT_TRUE(Backend->ReadPixels(Pixels));
        return Pixels.at(static_cast<size_t>(Y) * static_cast<size_t>(Backend->Width()) +
                         static_cast<size_t>(X)) |
               0xFF000000u;
    }

    std::unique_ptr<TGameWindow> Window;
    std::unique_ptr<TRenderBackend> Backend;
    TGlBackend* Gl = nullptr;
};

// Checks the low three bytes, one per colour channel, each within 2, and ignores the top byte.
// Rounding in blending may then differ by a step or two.
void ExpectNear(uint32_t Actual, uint32_t Expected, const char* Name) {
    for (int Shift = 0; Shift < 24; Shift += 8) {
        const int A = static_cast<int>((Actual >> Shift) & 0xFFu);
        const int E = static_cast<int>((Expected >> Shift) & 0xFFu);
        EXPECT_LE(std::abs(A - E), 2) << Name << std::hex << ": got 0x" << Actual << ", want 0x" << Expected;
    }
}

TEST_F(TGlFixture, EffectCodesBlendTextureTimesColourOverTheBackground) {
    struct TCase {
        const char* Name;
        uint32_t Texel;
        uint32_t Color;
        uint32_t Effect;
        uint32_t Expected;
    };
    // Expected pixels follow from the texel over Blue. For "blend of half alpha", red is 0xFF
    // scaled by 0x80/0xFF, which is 0x80, and blue keeps 0xFF times 1 - 0x80/0xFF, which is 0x7F,
    // giving 0xFF80007F.
    const TCase Cases[] = {
        {"copy ignores texel alpha", 0x00FF0000u, 0xFFFFFFFFu, 1, 0xFFFF0000u},
        {"blend of a transparent texel", 0x00FF0000u, 0xFFFFFFFFu, 1284, Blue},
        {"blend of half alpha", 0x80FF0000u, 0xFFFFFFFFu, 1284, 0xFF80007Fu},
        {"vertex colour tints", 0xFFFFFFFFu, 0xFF00FF00u, 1284, 0xFF00FF00u},
        {"vertex alpha fades", 0xFFFF0000u, 0x80FFFFFFu, 1284, 0xFF80007Fu},
        {"one plus one", 0xFF00FF00u, 0xFFFFFFFFu, 0x0101, 0xFF00FFFFu},
        {"reverse subtract", 0xFF000080u, 0xFFFFFFFFu, 0x010101, 0xFF00007Fu},
        {"subtract", 0xFFFF0080u, 0xFFFFFFFFu, 0x020101, 0xFFFF0000u},
        {"minimum", 0xFFFF0080u, 0xFFFFFFFFu, 0x030101, 0xFF000080u},
        {"maximum", 0xFFFF0080u, 0xFFFFFFFFu, 0x040101, 0xFFFF00FFu},
        {"destination colour", 0xFFFFFFFFu, 0xFFFFFFFFu, 0x0008, Blue},
        {"doubled with alpha blend", 0xFF404040u, 0xFFFFFFFFu, 0x7FFFFFF3u, 0xFF808080u},
        {"quadrupled with alpha blend", 0xFF202020u, 0xFFFFFFFFu, 0x7FFFFFF4u, 0xFF808080u},
        {"doubled additive", 0xFF400000u, 0xFFFFFFFFu, 0x7FFFFFF0u, 0xFF8000FFu},
    };
    // Each case clears to Blue and deletes its texture, so no case sees the picture of the one
    // before. The probe at 8,8 lies inside the 16x16 quad.
    for (const TCase& Case : Cases) {
        Backend->Clear(Blue);
        const TTextureHandle Texture = Texel(Case.Texel);
        Quad(0, 0, 16, 16, Case.Color, Case.Effect, Texture);
        ExpectNear(PixelAt(8, 8), Case.Expected, Case.Name);
        Backend->DeleteTexture(Texture);
    }
}

// A texture without a transparent texel is drawn without blending; the picture must be exactly
// the blended one, and a texture that later gets transparent texels must blend again.
TEST_F(TGlFixture, OpaqueTexturesLookExactlyAsBlended) {
    const uint32_t OpaqueTexels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF123456u, 0xFFABCDEFu};
    const uint32_t WithHole[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF123456u, 0x00000000u};
    const TTextureHandle Opaque = Backend->CreateTexture(4, 1, false);
    const TTextureHandle Holed = Backend->CreateTexture(4, 1, false);
    ASSERT_TRUE(Backend->UpdateTexture(Opaque, OpaqueTexels, 4, 1));
    ASSERT_TRUE(Backend->UpdateTexture(Holed, WithHole, 4, 1));
    // Only the first two texels are sampled, so both textures must give the same pixels.
    for (const uint32_t Tint : {0xFFFFFFFFu, 0xFF80C0FFu}) {
        Backend->Clear(Blue);
        // With RightU 0.5 over 32 pixels, only the first two of the four texels are sampled. Row 4
        // falls in this quad and row 14 in the next, and the rows are compared pixel by pixel.
        Quad(0, 0, 32, 8, Tint, 1284, Opaque, 0.5f);
        Quad(0, 10, 32, 18, Tint, 1284, Holed, 0.5f);
        std::vector<uint32_t> Pixels;
        ASSERT_TRUE(Backend->ReadPixels(Pixels));
        for (size_t X = 0; X < 32; ++X) {
            EXPECT_EQ(Pixels[4 * 800 + X], Pixels[14 * 800 + X])
                << std::hex << Tint << " at " << std::dec << X;
        }
    }
    // The same handle gets all-transparent texels, so the pixel must come back exactly Blue. A
    // texture once found opaque must not stay drawn as opaque.
    const uint32_t Transparent[4] = {0x00FF0000u, 0x00FF0000u, 0x00FF0000u, 0x00FF0000u};
    ASSERT_TRUE(Backend->UpdateTexture(Opaque, Transparent, 4, 1));
    Backend->Clear(Blue);
    Quad(0, 0, 16, 16, 0xFFFFFFFFu, 1284, Opaque);
    EXPECT_EQ(PixelAt(8, 8), Blue);
    Backend->DeleteTexture(Opaque);
    Backend->DeleteTexture(Holed);
}

TEST_F(TGlFixture, UntexturedPrimitivesCoverExactPixels) {
    Quad(10, 10, 20, 20, 0xFFFFFFFFu, 1);
    const TVertex Point{3, 4, 0xFFFF0000u, 0, 0};
    const uint16_t One = 0;
    Backend->DrawBatch(TPrimitive::Points, 1, 0, &Point, 1, &One, 1);
    const TVertex Line[2] = {{30, 40, 0xFF00FF00u, 0, 0}, {35, 40, 0xFF00FF00u, 0, 0}};
    const uint16_t Pair[2] = {0, 1};
    Backend->DrawBatch(TPrimitive::Lines, 1, 0, Line, 2, Pair, 2);
    struct TProbe {
        int X;
        int Y;
        uint32_t Expected;
    };
    // Each shape is probed just inside and just outside its edges. The quad 10..20 covers pixels
    // 10 to 19, the point covers only 3,4, and the line from x 30 covers 30 to 34 on row 40.
    const TProbe Probes[] = {
        {10, 10, 0xFFFFFFFFu}, {19, 19, 0xFFFFFFFFu}, {9, 10, Blue},  {20, 19, Blue},
        {19, 20, Blue},        {3, 4, 0xFFFF0000u},   {4, 4, Blue},   {3, 5, Blue},
        {30, 40, 0xFF00FF00u}, {34, 40, 0xFF00FF00u}, {30, 41, Blue}, {30, 39, Blue},
    };
    std::vector<uint32_t> Pixels;
    ASSERT_TRUE(Backend->ReadPixels(Pixels));
    // The other tests index rows as 800 pixels wide on the strength of this size.
    ASSERT_EQ(Pixels.size(), 800u * 600u);
    for (const TProbe& P : Probes) {
        EXPECT_EQ(Pixels[static_cast<size_t>(P.Y) * 800 + static_cast<size_t>(P.X)] | 0xFF000000u, P.Expected)
            << P.X << "," << P.Y;
    }
}

TEST_F(TGlFixture, ClipRectScissorsDrawing) {
    // The probes show the rectangle as left, top, right, bottom, with right and bottom excluded:
    // pixels 10 to 19 across and 10 to 29 down are drawn.
    Backend->SetClipRect({10, 10, 20, 30});
    EXPECT_EQ(Backend->ClipRect(), (TRect{10, 10, 20, 30}));
    Quad(0, 0, 800, 600, 0xFFFFFFFFu, 1);
    EXPECT_EQ(PixelAt(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(19, 29), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(9, 10), Blue);
    EXPECT_EQ(PixelAt(20, 29), Blue);
    EXPECT_EQ(PixelAt(19, 30), Blue);
}

TEST_F(TGlFixture, EveryBatchIsOneDrawCall) {
    // Counts are taken as a difference, so draw calls made in SetUp do not matter. The two quads
    // use different effects and still count one call each.
    const uint64_t Before = Gl->DrawCalls();
    Quad(0, 0, 10, 10, 0xFFFFFFFFu, 1);
    Quad(0, 0, 10, 10, 0xFFFFFFFFu, 1284);
    EXPECT_EQ(Gl->DrawCalls() - Before, 2u);
    EXPECT_EQ(Backend->Present(), TPresentResult::Ok);
}

// Frames whose batches outgrow the streaming buffers still draw every batch, before and after
// the one that did not fit, in that frame and in the frames after it with either stream.
TEST_F(TGlFixture, FramesLargerThanTheStreamsDrawEveryBatch) {
    // 65,536 vertices is the most a 16-bit index can reach. The last quad's first vertex is
    // 65,532, and its corners reach 65,535.
    constexpr int Side = 128; // 16,384 one-pixel quads: 65,536 vertices in one batch
    std::vector<TVertex> Grid;
    std::vector<uint16_t> Indices;
    // Red and green alternate by frame, so a batch left over from the previous frame would show
    // the wrong colour.
    for (int Frame = 0; Frame < 3; ++Frame) {
        const uint32_t Color = Frame % 2 == 0 ? 0xFFFF0000u : 0xFF00FF00u;
        Grid.clear();
        Indices.clear();
        for (int Y = 0; Y < Side; ++Y) {
            for (int X = 0; X < Side; ++X) {
                const auto First = static_cast<uint16_t>(Grid.size());
                const auto L = static_cast<float>(X);
                const auto T = static_cast<float>(Y);
                Grid.insert(Grid.end(), {{L, T, Color, 0, 0},
                                         {L + 1, T, Color, 0, 0},
                                         {L + 1, T + 1, Color, 0, 0},
                                         {L, T + 1, Color, 0, 0}});
                for (const uint16_t Corner : {0, 1, 3, 1, 2, 3}) {
                    Indices.push_back(static_cast<uint16_t>(First + Corner));
                }
            }
        }
        // Frame 0 draws into the scene that SetUp opened; later frames open and clear their own.
        if (Frame > 0) {
            ASSERT_TRUE(Backend->BeginScene());
            Backend->Clear(Blue);
        }
        // The small quads before and after the big batch check that drawing carries on around the
        // batch that outgrew the stream.
        Quad(300, 300, 310, 310, Color, 1);
        Backend->DrawBatch(TPrimitive::Triangles, 1, 0, Grid.data(), Grid.size(), Indices.data(), Indices.size());
        Quad(400, 300, 410, 310, Color, 1);
        EXPECT_EQ(PixelAt(0, 0), Color) << "frame " << Frame;
        EXPECT_EQ(PixelAt(Side - 1, Side - 1), Color) << "frame " << Frame;
        // The first column past the grid must stay blue, so the grid covers exactly Side by Side
        // pixels.
        EXPECT_EQ(PixelAt(Side, 0), Blue) << "frame " << Frame;
        EXPECT_EQ(PixelAt(305, 305), Color) << "frame " << Frame;
        EXPECT_EQ(PixelAt(405, 305), Color) << "frame " << Frame;
        Backend->EndScene();
        ASSERT_EQ(Backend->Present(), TPresentResult::Ok);
    }
}

TEST_F(TGlFixture, BetweenFramesPixelsAreThePictureOnShow) {
    Quad(0, 0, 10, 10, 0xFFFFFFFFu, 1);
    Backend->EndScene();
    // After Present, ReadPixels must return the picture just shown, not a cleared or stale buffer.
    ASSERT_EQ(Backend->Present(), TPresentResult::Ok);
    EXPECT_EQ(PixelAt(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(15, 5), Blue);
}

TEST_F(TGlFixture, TexturesCheckTheirSizes) {
    // A zero width and a height of 100000 are refused with handle 0.
    EXPECT_EQ(Backend->CreateTexture(0, 4, false), 0u);
    EXPECT_EQ(Backend->CreateTexture(4, 100000, false), 0u);
    const TTextureHandle Texture = Backend->CreateTexture(2, 2, true);
    ASSERT_NE(Texture, 0u);
    const uint32_t Pixels[4] = {1, 2, 3, 4};
    // 1x4 pixels do not match the 2x2 texture, and a handle 1000 past it is unknown; both updates
    // fail. So does an update after DeleteTexture.
    EXPECT_FALSE(Backend->UpdateTexture(Texture, Pixels, 1, 4));
    EXPECT_FALSE(Backend->UpdateTexture(Texture + 1000, Pixels, 2, 2));
    EXPECT_TRUE(Backend->UpdateTexture(Texture, Pixels, 2, 2));
    Backend->DeleteTexture(Texture);
    EXPECT_FALSE(Backend->UpdateTexture(Texture, Pixels, 2, 2));
}

} // namespace

// A kept picture is kept over more than one present (a window that swaps buffers would show
// every other frame's picture), and a limited frame changes nothing outside its limit.
TEST_F(TGlFixture, AKeptPictureChangesOnlyWithinTheLimitInTheWindowOrInAFrameBuffer) {
    constexpr uint32_t Red = 0xFFFF0000u;
    constexpr uint32_t Green = 0xFF00FF00u;
    // Drawing is put back to this whole-window limit before each Present.
    const TRect Whole{0, 0, Backend->Width(), Backend->Height()};
    // The scene opened in SetUp is closed and shown first, so the loop starts between frames.
    Backend->EndScene();
    ASSERT_EQ(Backend->Present(), TPresentResult::Ok);
    for (const bool FrameBuffer : {false, true}) {
        SCOPED_TRACE(FrameBuffer ? "in a frame buffer" : "where the window keeps it");
        if (FrameBuffer) {
            // The second pass keeps the picture in a frame buffer; the first keeps it where the
            // window holds it.
            Gl->KeepInFrameBuffer();
        }
        Backend->KeepPicture(true);
        ASSERT_TRUE(Backend->BeginScene());
        Backend->Clear(Blue);
        Backend->EndScene();
        ASSERT_EQ(Backend->Present(), TPresentResult::Ok);
        ASSERT_TRUE(Backend->KeepsPicture());

        // Each frame clears to white and covers the whole window in Color, so any pixel outside
        // Limit that is not Blue shows the limit was not kept.
        const auto LimitedFrame = [&](const TRect& Limit, uint32_t Color) {
            Backend->LimitDrawing(Limit);
            ASSERT_TRUE(Backend->BeginScene());
            Backend->Clear(0xFFFFFFFFu);
            Quad(0, 0, 800, 600, Color, 1);
            Backend->EndScene();
            Backend->LimitDrawing(Whole);
            ASSERT_EQ(Backend->Present(), TPresentResult::Ok);
        };
        LimitedFrame({100, 100, 200, 150}, Red);
        LimitedFrame({300, 300, 320, 320}, Green);
        // The red area comes from the frame before last. It is still red after the green frame's
        // present, so the picture was kept over two presents, not one.
        EXPECT_EQ(PixelAt(150, 120), Red);
        EXPECT_EQ(PixelAt(310, 310), Green);
        // These points lie just outside a limit: left of and above the first, to its right, below
        // it, and right of the second.
        for (const TPoint Outside : {TPoint{50, 50}, TPoint{250, 120}, TPoint{150, 160}, TPoint{330, 310}}) {
            EXPECT_EQ(PixelAt(Outside.X, Outside.Y), Blue) << Outside.X << "," << Outside.Y;
        }
        // Keeping is turned off after each pass, so the frame-buffer pass turns it on again after
        // KeepInFrameBuffer.
        Backend->KeepPicture(false);
    }
}
