// SPDX-License-Identifier: MIT
#pragma once

#include "engine/DamageArea.h"
#include "engine/TexelCover.h"

#include <cstdint>
#include <vector>

// The picture in cells of Cell x Cell pixels, for telling which changes of a frame stay hidden
// under opaque pictures drawn after them: a change at a place in the frame's order (Seq) shows
// only in the cells where nothing opaque is drawn later. Whatever is drawn later and differs is
// itself a change, so a hidden cell looks the same in both frames.
class TCoverGrid {
public:
    static constexpr int32_t Cell = 8;

    // A picture of Width x Height pixels with nothing covered and nothing changed.
    void Start(int32_t Width, int32_t Height);
    // Quad, drawn at Seq and clipped to Clip, hides what is under it in every cell it paints
    // whole with opaque texels.
    void Cover(const TOpaqueQuad& Quad, const TRect& Clip, int64_t Seq, const TTexelCover& Texels);
    [[nodiscard]] bool AnyCover() const { return Covered; }
    // A change drawn at Seq within Rect: its cells that nothing later hides are changed.
    void Change(const TRect& Rect, int64_t Seq);
    // The changed cells, as rectangles, into Damage.
    void Collect(TDamageArea& Damage);

private:
    [[nodiscard]] TRect CellRect(int32_t Column, int32_t Row) const;

    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Columns = 0;
    int32_t Rows = 0;
    bool Covered = false;
    // Per cell: the last place in the frame's order where something opaque covers it whole
    // (-1: nothing does), and whether a change shows there.
    std::vector<int64_t> CoverSeq;
    std::vector<uint8_t> Changed;
    // Runs of changed cells along a row, from their first column to their end, and the row
    // where the rectangle they grow downward began: the ones still growing and the next row's.
    struct TRun {
        int32_t First;
        int32_t End;
        int32_t Top;
    };
    std::vector<TRun> Open;
    std::vector<TRun> Next;
};
