// SPDX-License-Identifier: MIT
#include "engine/RepaintFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// What a held frame is made of, in the order it came.
enum class TCommand : uint8_t { Start, Clear, Begin, End, Clip, Filtering, Dithering, AlphaTest, Batch };

// Reads a held frame back in the order it was written.
class TReader {
public:
    // The reader borrows the stream, which must not change while it reads. Get and Skip check no
    // bounds: the stream is read in the layout Put wrote it.
    explicit TReader(const std::vector<uint8_t>& Bytes) : Bytes(Bytes) {}
    [[nodiscard]] bool AtEnd() const { return At >= Bytes.size(); }
    // The stream keeps no alignment, so each value is copied out.
    template <typename T> T Get() {
        T Value{};
        std::memcpy(&Value, Bytes.data() + At, sizeof(T));
        At += sizeof(T);
        return Value;
    }
    // The data is not copied; the pointer stays good only while the stream is not resized.
    const uint8_t* Skip(size_t Size) {
        const uint8_t* Data = Bytes.data() + At;
        At += Size;
        return Data;
    }

private:
    const std::vector<uint8_t>& Bytes;
    size_t At = 0;
};

// Indices per primitive; 0 for any other kind, which the callers take to mean the batch cannot be
// split into primitives.
[[nodiscard]] size_t PrimitiveSize(uint32_t Kind) {
    switch (static_cast<TPrimitive>(Kind)) {
    case TPrimitive::Points:
        return 1;
    case TPrimitive::Lines:
        return 2;
    case TPrimitive::Triangles:
        return 3;
    default:
        return 0;
    }
}

[[nodiscard]] uint16_t IndexAt(const uint8_t* Indices, size_t At) {
    uint16_t Index = 0;
    std::memcpy(&Index, Indices + At * sizeof(uint16_t), sizeof(Index));
    return Index;
}

[[nodiscard]] TVertex VertexAt(const uint8_t* Vertices, size_t At) {
    TVertex Vertex;
    std::memcpy(&Vertex, Vertices + At * sizeof(TVertex), sizeof(Vertex));
    return Vertex;
}

// Two primitives at the same place of their batches draw the same when their vertices do.
[[nodiscard]] bool SamePrimitive(const uint8_t* OldVertices, const uint8_t* OldIndices, const uint8_t* NewVertices,
                                 const uint8_t* NewIndices, size_t First, size_t Size) {
    // Vertices are compared byte for byte, so equal floats with different bytes (0.0 and -0.0)
    // count as different. The caller has checked that every index is in range.
    for (size_t k = First; k < First + Size; ++k) {
        const uint8_t* A = OldVertices + IndexAt(OldIndices, k) * sizeof(TVertex);
        const uint8_t* B = NewVertices + IndexAt(NewIndices, k) * sizeof(TVertex);
        if (std::memcmp(A, B, sizeof(TVertex)) != 0) {
            return false;
        }
    }
    return true;
}

// A primitive's place in the frame's order: its batch, then its place in the batch.
[[nodiscard]] int64_t Seq(size_t Batch, size_t Primitive) {
    // The batch goes in the high 32 bits and the place in the batch in the low ones: batch 2,
    // primitive 5 gives 0x200000005, after every primitive of batch 1.
    return static_cast<int64_t>(Batch) << 32 | static_cast<int64_t>(Primitive);
}

} // namespace

TRepaintFilter::TRepaintFilter(std::unique_ptr<TRenderBackend> Inner, int32_t RepaintEvery)
    : Inner(std::move(Inner)), RepaintEvery(std::max(RepaintEvery, 1)) {
    // The first frame records the inner backend's clip as its starting state.
    State.Clip = this->Inner->ClipRect();
    // Room for the changes of a busy frame (every piece of the board moving), so that steady
    // frames find it there.
    Changes.reserve(4096);
}

template <typename T> void TRepaintFilter::Put(const T& Value) {
    PutBytes(&Value, sizeof(T));
}

// Values go in as their raw bytes; TState and TBatchHead have no padding, so two frames that draw
// alike hold the same bytes.
void TRepaintFilter::PutBytes(const void* Data, size_t Size) {
    const auto* Bytes = static_cast<const uint8_t*>(Data);
    Frame.insert(Frame.end(), Bytes, Bytes + Size);
}

// The frame begins with the state it inherits, so Replay can set it and a change of inherited
// state makes the stream differ.
void TRepaintFilter::StartFrame() {
    Frame.clear();
    Recording = true;
    Put(TCommand::Start);
    Put(State);
}

TTextureHandle TRepaintFilter::CreateTexture(int Width, int Height, bool MipMapping) {
    Changed = true;
    const TTextureHandle Texture = Inner->CreateTexture(Width, Height, MipMapping);
    // The cover test learns of each texture, and of its texels on upload (none when the upload
    // failed), to know where it is opaque.
    Texels.Created(Texture, MipMapping);
    return Texture;
}

bool TRepaintFilter::UpdateTexture(TTextureHandle Texture, const uint32_t* Pixels, int Width, int Height) {
    Changed = true;
    const bool Ok = Inner->UpdateTexture(Texture, Pixels, Width, Height);
    Texels.Uploaded(Texture, Ok ? Pixels : nullptr, Width, Height);
    return Ok;
}

void TRepaintFilter::DeleteTexture(TTextureHandle Texture) {
    Changed = true;
    // The texels are forgotten before the inner backend frees the handle.
    Texels.Deleted(Texture);
    Inner->DeleteTexture(Texture);
}

// While holding, nothing reaches the inner backend: its BeginScene is called only when Replay
// hands the frame on.
bool TRepaintFilter::BeginScene() {
    if (!Recording) {
        StartFrame();
    }
    Put(TCommand::Begin);
    return true;
}

void TRepaintFilter::Clear(uint32_t Color) {
    if (!Recording) {
        StartFrame();
    }
    Put(TCommand::Clear);
    Put(Color);
}

void TRepaintFilter::EndScene() {
    // An EndScene without a held frame does nothing.
    if (!Recording) {
        return;
    }
    Put(TCommand::End);
    Recording = false;
    // With RepaintEvery 100, after 99 held frames HeldInARow is 99, and 99 + 1 >= 100 forces a
    // draw even of an identical frame.
    Drawn = Changed || HeldInARow + 1 >= RepaintEvery || Frame != Shown;
    if (!Drawn) {
        ++HeldInARow;
        return;
    }
    // A frame that only differs in its stream may still be drawn in parts.
    const bool Whole = Changed || HeldInARow + 1 >= RepaintEvery;
    Changed = false;
    HeldInARow = 0;
    Draw(Whole);
    // The drawn frame becomes the one on screen; the old buffer is reused for the next frame,
    // which StartFrame clears.
    Frame.swap(Shown);
}

void TRepaintFilter::Draw(bool Whole) {
    Damage.Clear();
    const int64_t AreaPixels = static_cast<int64_t>(Width()) * Height();
    // FindDamage runs only for a frame that is not drawn whole, and its damage must be both less
    // than the picture and at most three quarters of it.
    const bool Partly = !Whole && FindDamage() && SmallDamage();
    DamagedPixels_ = Partly ? Damage.Pixels() : AreaPixels;
    DamageRects_ = Partly ? static_cast<int32_t>(Damage.Rects().size()) : 1;
    // Keeping the picture may cost the backend a copy for every picture: it is asked to while
    // frames lately changed only parts (in play, the bonuses between the background's steps),
    // not while every frame changes it all (the menus' turning background alone).
    PartlyLately = Partly ? KeepAfterPartly : std::max(PartlyLately - 1, 0);
    Inner->KeepPicture(RedrawOnlyDamage && PartlyLately > 0);
    // Most of the picture changed: one whole pass costs less than several clipped ones.
    if (!Partly || !RedrawOnlyDamage || !Inner->KeepsPicture()) {
        Replay();
        return;
    }
    FindBatchRects();
    // Each damage rectangle is a clipped pass over the batches that reach into it.
    for (const TRect& Rect : Damage.Rects()) {
        Inner->LimitDrawing(Rect);
        Replay(&Rect);
    }
    // Later drawing, held or not, must reach the whole picture again.
    Inner->LimitDrawing({0, 0, Width(), Height()});
}

// The items point into Stream, so they hold only while it is unchanged; each batch takes the
// drawing state current where it stands.
void TRepaintFilter::CollectItems(const std::vector<uint8_t>& Stream, TFrameItems& Items) {
    Items.Clears.clear();
    Items.Batches.clear();
    TReader Reader(Stream);
    TState State;
    while (!Reader.AtEnd()) {
        switch (Reader.Get<TCommand>()) {
        case TCommand::Start:
            State = Reader.Get<TState>();
            break;
        case TCommand::Clear:
            Items.Clears.push_back(Reader.Get<uint32_t>());
            break;
        case TCommand::Begin:
        case TCommand::End:
            break;
        case TCommand::Clip:
            State.Clip = Reader.Get<TRect>();
            break;
        case TCommand::Filtering:
            State.Linear = Reader.Get<uint8_t>();
            break;
        case TCommand::Dithering:
            State.Dithering = Reader.Get<uint8_t>();
            break;
        case TCommand::AlphaTest:
            State.AlphaTest = Reader.Get<uint8_t>();
            break;
        case TCommand::Batch: {
            TDrawItem Item{State, Reader.Get<TBatchHead>(), nullptr, nullptr};
            Item.Vertices = Reader.Skip(Item.Head.VertexCount * sizeof(TVertex));
            Item.Indices = Reader.Skip(Item.Head.IndexCount * sizeof(uint16_t));
            Items.Batches.push_back(Item);
            break;
        }
        }
    }
}

bool TRepaintFilter::FindDamage() {
    CollectItems(Shown, OldItems);
    CollectItems(Frame, NewItems);
    // A different clear changes every pixel: the whole picture is damaged.
    if (OldItems.Clears != NewItems.Clears) {
        return false;
    }
    Changes.clear();
    // Batches are paired by their place in the frame; a batch with no partner counts as changed in
    // full.
    const size_t Count = std::max(OldItems.Batches.size(), NewItems.Batches.size());
    for (size_t i = 0; i < Count; ++i) {
        const TDrawItem* Old = i < OldItems.Batches.size() ? &OldItems.Batches[i] : nullptr;
        const TDrawItem* New = i < NewItems.Batches.size() ? &NewItems.Batches[i] : nullptr;
        CompareBatches(Old, New, i);
        // Past MaxChanges, the frame counts as changed all over without looking further.
        if (Changes.size() > MaxChanges) {
            return false;
        }
    }
    for (const TChange& Change : Changes) {
        Damage.Add(Change.Rect);
    }
    // Only a damage too large to draw in parts is worth the cost of the cover test.
    if (!SmallDamage()) {
        HideCovered();
    }
    // Damage that reaches every pixel is no better than a whole redraw.
    return Damage.Pixels() < static_cast<int64_t>(Width()) * Height();
}

void TRepaintFilter::HideCovered() {
    Grid.Start(Width(), Height());
    for (size_t b = 0; b < NewItems.Batches.size(); ++b) {
        const TDrawItem& Item = NewItems.Batches[b];
        if (static_cast<TPrimitive>(Item.Head.Kind) != TPrimitive::Triangles) {
            continue;
        }
        // Quads are two triangles in a row; anything else is passed over a triangle at a time.
        const size_t Triangles = Item.Head.IndexCount / 3;
        // Two triangles (six indices) are needed for a quad, so the last lone triangle is never
        // tried.
        for (size_t p = 0; p + 1 < Triangles;) {
            TVertex Corners[6];
            bool InRange = true;
            for (size_t k = 0; k < 6 && InRange; ++k) {
                const uint16_t Index = IndexAt(Item.Indices, p * 3 + k);
                // An index out of range stops the quad; its corner stays a blank vertex and is not
                // used.
                InRange = Index < Item.Head.VertexCount;
                Corners[k] = InRange ? VertexAt(Item.Vertices, Index) : TVertex{};
            }
            TOpaqueQuad Quad;
            if (InRange && FindOpaqueQuad(Corners, Item.Head.Effect, Item.Head.Texture, Quad)) {
                // The quad takes the place of its second triangle; Change marks a cell whose cover
                // came no later than the change, so a change there or after still shows.
                Grid.Cover(Quad, Item.State.Clip, Seq(b, p + 1), Texels);
                p += 2;
            } else {
                ++p;
            }
        }
    }
    // With nothing covered, the rectangles found from the changes stand as they are.
    if (!Grid.AnyCover()) {
        return;
    }
    for (const TChange& Change : Changes) {
        Grid.Change(Change.Rect, Change.Seq);
    }
    // The damage is rebuilt from the changed cells alone, in runs joined downward.
    Damage.Clear();
    Grid.Collect(Damage);
}

void TRepaintFilter::FindBatchRects() {
    BatchRects.clear();
    const TRect Screen{0, 0, Width(), Height()};
    const std::vector<TDrawItem>& Batches = NewItems.Batches;
    for (const TDrawItem& Item : Batches) {
        TRect Rect;
        // A batch whose data cannot say where it draws may draw anywhere.
        BatchRects.push_back(IndexedRect(Item, 0, Item.Head.IndexCount, Rect) ? Rect : Screen);
    }
    // A batch that takes over the blending of the ones before needs the one that set it, and
    // any drawn since, drawn in every part, as in a whole frame.
    size_t Setter = 0;
    size_t Marked = 0;
    for (size_t b = 0; b < Batches.size(); ++b) {
        const TBatchHead& Head = Batches[b].Head;
        // Every batch from the later of the last one drawing something and the last batch with
        // this effect up to this one is drawn in every part.
        if (Head.Effect == KeepBlendingEffect) {
            for (size_t a = std::max(Setter, Marked); a < b; ++a) {
                BatchRects[a] = Screen;
            }
            Marked = b;
        } else if (Head.Kind != static_cast<uint32_t>(TPrimitive::None) && Head.VertexCount > 0 && Head.IndexCount > 0) {
            Setter = b;
        }
    }
}

bool TRepaintFilter::PrimitiveRect(const TDrawItem& Item, size_t Primitive, TRect& Rect) const {
    // Primitive p of a batch of triangles takes indices 3p to 3p + 2.
    const size_t Size = PrimitiveSize(Item.Head.Kind);
    return IndexedRect(Item, Primitive * Size, Size, Rect);
}

bool TRepaintFilter::IndexedRect(const TDrawItem& Item, size_t First, size_t Count, TRect& Rect) const {
    float MinX = 0.0f;
    float MinY = 0.0f;
    float MaxX = 0.0f;
    float MaxY = 0.0f;
    for (size_t k = 0; k < Count; ++k) {
        const uint16_t Index = IndexAt(Item.Indices, First + k);
        // An index beyond the vertices or a coordinate that is not finite leaves the reach
        // unknown.
        if (Index >= Item.Head.VertexCount) {
            return false;
        }
        const TVertex V = VertexAt(Item.Vertices, Index);
        if (!std::isfinite(V.X) || !std::isfinite(V.Y)) {
            return false;
        }
        MinX = k == 0 ? V.X : std::min(MinX, V.X);
        MinY = k == 0 ? V.Y : std::min(MinY, V.Y);
        MaxX = k == 0 ? V.X : std::max(MaxX, V.X);
        MaxY = k == 0 ? V.Y : std::max(MaxY, V.Y);
    }
    // A vertex at (x, y) lies on the corner of pixel (x, y); a pixel more on every side covers
    // the rounding of edges, points and lines.
    const TRect Screen{0, 0, Width(), Height()};
    // Vertices from x 10.5 to 20.0 give columns 9 to 22 (floor 10 less one, ceil 20 plus two). The
    // clamp keeps the cast to int32 in range.
    const auto Low = [](float Value) { return static_cast<int32_t>(std::floor(std::clamp(Value, -1e6f, 1e6f))) - 1; };
    const auto High = [](float Value) { return static_cast<int32_t>(std::ceil(std::clamp(Value, -1e6f, 1e6f))) + 2; };
    Rect = TRect{Low(MinX), Low(MinY), High(MaxX), High(MaxY)}.Intersect(Item.State.Clip).Intersect(Screen);
    return true;
}

void TRepaintFilter::CompareBatches(const TDrawItem* Old, const TDrawItem* New, size_t Batch) {
    const TRect Screen{0, 0, Width(), Height()};
    // Primitives of a batch that cannot be compared one by one all count as changed.
    size_t Same = 0;
    // Primitives are compared one by one only when the state, kind, effect and texture agree byte
    // for byte.
    if (Old != nullptr && New != nullptr && std::memcmp(&Old->State, &New->State, sizeof(TState)) == 0 &&
        Old->Head.Kind == New->Head.Kind && Old->Head.Effect == New->Head.Effect &&
        Old->Head.Texture == New->Head.Texture) {
        Same = std::min(Old->Head.IndexCount, New->Head.IndexCount);
    }
    const auto AddPrimitive = [this, &Screen, Batch](const TDrawItem& Item, size_t Primitive) {
        TRect Rect;
        // A primitive whose reach is unknown damages the whole picture.
        Changes.push_back({PrimitiveRect(Item, Primitive, Rect) ? Rect : Screen, Seq(Batch, Primitive)});
    };
    const auto AddFrom = [&](const TDrawItem* Item, size_t FirstIndex) {
        const size_t Size = Item != nullptr ? PrimitiveSize(Item->Head.Kind) : 0;
        if (Item == nullptr || Size == 0) {
            return;
        }
        // Primitives from FirstIndex on count, up to the last whole one of the batch.
        for (size_t p = FirstIndex / Size; p < Item->Head.IndexCount / Size; ++p) {
            AddPrimitive(*Item, p);
        }
    };
    const size_t Size = Old != nullptr ? PrimitiveSize(Old->Head.Kind) : 0;
    // The compared indices are cut to whole primitives: triangles with 9 and 7 indices give Same
    // 6, two primitives compared.
    Same = Size == 0 ? 0 : Same / Size * Size;
    for (size_t First = 0; First < Same; First += Size) {
        bool InRange = true;
        for (size_t k = First; k < First + Size; ++k) {
            InRange = InRange && IndexAt(Old->Indices, k) < Old->Head.VertexCount &&
                      IndexAt(New->Indices, k) < New->Head.VertexCount;
        }
        if (!InRange || !SamePrimitive(Old->Vertices, Old->Indices, New->Vertices, New->Indices, First, Size)) {
            // A differing primitive damages both where it was and where it is.
            AddPrimitive(*Old, First / Size);
            AddPrimitive(*New, First / Size);
        }
    }
    // Everything from Same on counts as changed, in both batches; when they could not be compared
    // Same is 0 and that is all of both.
    AddFrom(Old, Same);
    AddFrom(New, Same);
}

void TRepaintFilter::Replay(const TRect* Part) {
    TReader Reader(Frame);
    bool Skipping = false;
    size_t Batch = 0;
    while (!Reader.AtEnd()) {
        const auto Command = Reader.Get<TCommand>();
        switch (Command) {
        case TCommand::Start: {
            // The inner backend may still have the state of an older frame than the one this
            // one followed: the frame sets all of its own.
            const auto Start = Reader.Get<TState>();
            Inner->SetClipRect(Start.Clip);
            Inner->SetFiltering(Start.Linear != 0);
            Inner->SetDithering(Start.Dithering != 0);
            Inner->SetAlphaTest(Start.AlphaTest != 0);
            break;
        }
        case TCommand::Clear:
            Inner->Clear(Reader.Get<uint32_t>());
            break;
        case TCommand::Begin:
            // A scene that cannot begin draws nothing, as it would have without the filter;
            // the next frame tries again.
            Skipping = !Inner->BeginScene();
            // A failed begin makes the next frame drawn, and drawn whole.
            Changed = Changed || Skipping;
            break;
        case TCommand::End:
            if (!Skipping) {
                Inner->EndScene();
            }
            Skipping = false;
            break;
        case TCommand::Clip:
            Inner->SetClipRect(Reader.Get<TRect>());
            break;
        case TCommand::Filtering:
            Inner->SetFiltering(Reader.Get<uint8_t>() != 0);
            break;
        case TCommand::Dithering:
            Inner->SetDithering(Reader.Get<uint8_t>() != 0);
            break;
        case TCommand::AlphaTest:
            Inner->SetAlphaTest(Reader.Get<uint8_t>() != 0);
            break;
        case TCommand::Batch: {
            const auto Head = Reader.Get<TBatchHead>();
            const uint8_t* Vertices = Reader.Skip(Head.VertexCount * sizeof(TVertex));
            const uint8_t* Indices = Reader.Skip(Head.IndexCount * sizeof(uint16_t));
            // A batch that cannot draw in the part would change none of its pixels.
            const bool Misses = Part != nullptr && Batch < BatchRects.size() && BatchRects[Batch].Intersect(*Part).IsEmpty();
            // The count goes up for every batch, drawn or not, so it stays in step with
            // BatchRects.
            ++Batch;
            if (!Skipping && !Misses) {
                // The stream keeps no alignment, so the batch is copied out before it is drawn.
                ReplayVertices.resize(Head.VertexCount);
                ReplayIndices.resize(Head.IndexCount);
                std::memcpy(ReplayVertices.data(), Vertices, Head.VertexCount * sizeof(TVertex));
                std::memcpy(ReplayIndices.data(), Indices, Head.IndexCount * sizeof(uint16_t));
                Inner->DrawBatch(static_cast<TPrimitive>(Head.Kind), Head.Effect, Head.Texture, ReplayVertices.data(), Head.VertexCount,
                                 ReplayIndices.data(), Head.IndexCount);
            }
            break;
        }
        }
    }
}

TPresentResult TRepaintFilter::Present() {
    // A held frame is not presented: the picture on screen stays, and the present counts as held.
    if (!Drawn) {
        ++Held_;
        LastHeld_ = true;
        return TPresentResult::Ok;
    }
    // A second present without a new ended scene counts as held.
    Drawn = false;
    LastHeld_ = false;
    ++Presents_;
    return Inner->Present();
}

bool TRepaintFilter::Reset() {
    Changed = true;
    const bool Ok = Inner->Reset();
    // The inner backend may have a new clip after a reset, and the next frame starts from it.
    State.Clip = Inner->ClipRect();
    return Ok;
}

bool TRepaintFilter::ApplySettings(const TDisplaySettings& Settings) {
    Changed = true;
    const bool Ok = Inner->ApplySettings(Settings);
    State.Clip = Inner->ClipRect();
    return Ok;
}

// The state is kept either way, so the next held frame starts from it; outside a held frame it
// goes straight to the inner backend.
void TRepaintFilter::SetClipRect(const TRect& DeviceRect) {
    State.Clip = DeviceRect;
    if (Recording) {
        Put(TCommand::Clip);
        Put(DeviceRect);
    } else {
        Inner->SetClipRect(DeviceRect);
    }
}

void TRepaintFilter::SetFiltering(bool Linear) {
    State.Linear = Linear ? 1 : 0;
    if (Recording) {
        Put(TCommand::Filtering);
        Put(State.Linear);
    } else {
        Inner->SetFiltering(Linear);
    }
}

void TRepaintFilter::SetDithering(bool Enabled) {
    State.Dithering = Enabled ? 1 : 0;
    if (Recording) {
        Put(TCommand::Dithering);
        Put(State.Dithering);
    } else {
        Inner->SetDithering(Enabled);
    }
}

void TRepaintFilter::SetAlphaTest(bool Enabled) {
    State.AlphaTest = Enabled ? 1 : 0;
    if (Recording) {
        Put(TCommand::AlphaTest);
        Put(State.AlphaTest);
    } else {
        Inner->SetAlphaTest(Enabled);
    }
}

void TRepaintFilter::DrawBatch(TPrimitive Kind, uint32_t Effect, TTextureHandle Texture, const TVertex* Vertices,
                               size_t VertexCount, const uint16_t* Indices, size_t IndexCount) {
    // A batch drawn outside a held frame reaches the screen directly, so the picture no longer
    // matches the one held and the next frame is drawn whole.
    if (!Recording) {
        Changed = true;
        Inner->DrawBatch(Kind, Effect, Texture, Vertices, VertexCount, Indices, IndexCount);
        return;
    }
    Put(TCommand::Batch);
    // The counts are stored as 32 bits in the head.
    Put(TBatchHead{static_cast<uint32_t>(Kind), Effect, Texture, static_cast<uint32_t>(VertexCount), static_cast<uint32_t>(IndexCount)});
    PutBytes(Vertices, VertexCount * sizeof(TVertex));
    PutBytes(Indices, IndexCount * sizeof(uint16_t));
}
