// SPDX-License-Identifier: MIT
#include "engine/CoverGrid.h"

#include <algorithm>

void TCoverGrid::Start(int32_t W, int32_t H) {
    Width = std::max(W, 0);
    Height = std::max(H, 0);
    Columns = (Width + Cell - 1) / Cell;
    Rows = (Height + Cell - 1) / Cell;
    const size_t Cells = static_cast<size_t>(Columns) * static_cast<size_t>(Rows);
    CoverSeq.assign(Cells, -1);
    Changed.assign(Cells, 0);
    // A row has at most one run in every other cell: enough for any frame from the first.
    Open.reserve(static_cast<size_t>(Columns) / 2 + 1);
    Next.reserve(static_cast<size_t>(Columns) / 2 + 1);
    Covered = false;
}

TRect TCoverGrid::CellRect(int32_t Column, int32_t Row) const {
    return TRect{Column * Cell, Row * Cell, Column * Cell + Cell, Row * Cell + Cell}.Intersect({0, 0, Width, Height});
}

void TCoverGrid::Cover(const TOpaqueQuad& Quad, const TRect& Clip, int64_t Seq, const TTexelCover& Texels) {
    const TRect Area = Quad.Pixels.Intersect(Clip).Intersect({0, 0, Width, Height});
    if (Area.IsEmpty()) {
        return;
    }
    // An untextured quad covers every cell it paints; a textured one where its texels are opaque.
    const TTexelCover::TBlocks* Blocks = Quad.Texture == 0 ? nullptr : Texels.Find(Quad.Texture);
    if (Quad.Texture != 0 && Blocks == nullptr) {
        return;
    }
    // Only cells that lie wholly inside the painted area.
    const int32_t FirstColumn = (Area.Left + Cell - 1) / Cell;
    const int32_t FirstRow = (Area.Top + Cell - 1) / Cell;
    const int32_t EndColumn = Area.Right >= Width ? Columns : Area.Right / Cell;
    const int32_t EndRow = Area.Bottom >= Height ? Rows : Area.Bottom / Cell;
    for (int32_t r = FirstRow; r < EndRow; ++r) {
        // Most rows of a picture are opaque all along: one question for the row, then one per
        // cell only where it is not.
        const TRect Row = TRect{FirstColumn * Cell, r * Cell, EndColumn * Cell, r * Cell + Cell}.Intersect({0, 0, Width, Height});
        const bool WholeRow = Blocks == nullptr || Blocks->Covers(Quad, Row);
        for (int32_t c = FirstColumn; c < EndColumn; ++c) {
            const TRect R = CellRect(c, r);
            int64_t& Last = CoverSeq[static_cast<size_t>(r) * static_cast<size_t>(Columns) + static_cast<size_t>(c)];
            if (Seq > Last && Area.Intersect(R) == R && (WholeRow || Blocks->Covers(Quad, R))) {
                Last = Seq;
                Covered = true;
            }
        }
    }
}

void TCoverGrid::Change(const TRect& Rect, int64_t Seq) {
    const TRect Area = Rect.Intersect({0, 0, Width, Height});
    if (Area.IsEmpty()) {
        return;
    }
    for (int32_t r = Area.Top / Cell; r <= (Area.Bottom - 1) / Cell; ++r) {
        const size_t Row = static_cast<size_t>(r) * static_cast<size_t>(Columns);
        for (int32_t c = Area.Left / Cell; c <= (Area.Right - 1) / Cell; ++c) {
            const size_t At = Row + static_cast<size_t>(c);
            Changed[At] = static_cast<uint8_t>(Changed[At] | (CoverSeq[At] <= Seq ? 1 : 0));
        }
    }
}

void TCoverGrid::Collect(TDamageArea& Damage) {
    // Runs of changed cells along each row, joined downward while the next row has the same run.
    Open.clear();
    const auto Close = [this, &Damage](const TRun& Run, int32_t EndRow) {
        Damage.Add(TRect{Run.First * Cell, Run.Top * Cell, Run.End * Cell, EndRow * Cell}.Intersect({0, 0, Width, Height}));
    };
    for (int32_t r = 0; r <= Rows; ++r) {
        Next.clear();
        for (int32_t c = 0; r < Rows && c < Columns;) {
            const size_t Row = static_cast<size_t>(r) * static_cast<size_t>(Columns);
            if (Changed[Row + static_cast<size_t>(c)] == 0) {
                ++c;
                continue;
            }
            int32_t End = c;
            while (End < Columns && Changed[Row + static_cast<size_t>(End)] != 0) {
                ++End;
            }
            Next.push_back({c, End, r});
            c = End;
        }
        for (const TRun& Run : Open) {
            const auto Same = std::find_if(Next.begin(), Next.end(), [&Run](const TRun& N) {
                return N.First == Run.First && N.End == Run.End;
            });
            if (Same != Next.end()) {
                Same->Top = Run.Top;
            } else {
                Close(Run, r);
            }
        }
        Open.swap(Next);
    }
}
