// SPDX-License-Identifier: MIT
#include "engine/DamageArea.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

[[nodiscard]] TRect Union(const TRect& A, const TRect& B) {
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
}

[[nodiscard]] int64_t Area(const TRect& R) {
    return R.IsEmpty() ? 0 : static_cast<int64_t>(R.Width()) * R.Height();
}

} // namespace

TDamageArea::TDamageArea(int32_t MaxRects)
    : MaxRects(std::max(MaxRects, 1)), Stride(static_cast<size_t>(this->MaxRects) + 1), Costs(Stride * Stride, 0) {
    Rects_.reserve(Stride);
}

void TDamageArea::Add(const TRect& Rect) {
    if (Rect.IsEmpty()) {
        return;
    }
    for (const TRect& Known : Rects_) {
        if (Known.Intersect(Rect) == Rect) {
            return;
        }
    }
    Rects_.push_back(Rect);
    CostsOf(Rects_.size() - 1);
    Absorb(Rects_.size() - 1);
    if (Rects_.size() > static_cast<size_t>(MaxRects)) {
        JoinCheapestPair();
    }
}

void TDamageArea::Absorb(size_t Index) {
    // A grown rectangle may reach others it did not touch before: look again until it is alone.
    for (bool Grew = true; Grew;) {
        Grew = false;
        for (size_t i = 0; i < Rects_.size(); ++i) {
            if (i != Index && !Rects_[i].Intersect(Rects_[Index]).IsEmpty()) {
                Rects_[Index] = Union(Rects_[Index], Rects_[i]);
                Erase(i);
                Index -= i < Index ? 1 : 0;
                CostsOf(Index);
                Grew = true;
                break;
            }
        }
    }
}

void TDamageArea::JoinCheapestPair() {
    size_t BestA = 0;
    size_t BestB = 1;
    int64_t BestCost = INT64_MAX;
    for (size_t a = 0; a < Rects_.size(); ++a) {
        const int64_t* Row = Costs.data() + a * Stride;
        for (size_t b = a + 1; b < Rects_.size(); ++b) {
            if (Row[b] < BestCost) {
                BestCost = Row[b];
                BestA = a;
                BestB = b;
            }
        }
    }
    Rects_[BestA] = Union(Rects_[BestA], Rects_[BestB]);
    Erase(BestB);
    CostsOf(BestA);
    Absorb(BestA);
}

void TDamageArea::CostsOf(size_t Index) {
    const TRect& Changed = Rects_[Index];
    const int64_t ChangedArea = Area(Changed);
    for (size_t k = 0; k < Rects_.size(); ++k) {
        if (k != Index) {
            const int64_t Cost = Area(Union(Changed, Rects_[k])) - ChangedArea - Area(Rects_[k]);
            Costs[std::min(k, Index) * Stride + std::max(k, Index)] = Cost;
        }
    }
}

void TDamageArea::Erase(size_t Index) {
    // Rows and columns after Index move up and left by one; the rest keep their place.
    const size_t Count = Rects_.size();
    for (size_t a = 0; a + 1 < Count; ++a) {
        const int64_t* From = Costs.data() + (a < Index ? a : a + 1) * Stride;
        int64_t* To = Costs.data() + a * Stride;
        for (size_t b = a + 1; b + 1 < Count; ++b) {
            To[b] = From[b < Index ? b : b + 1];
        }
    }
    Rects_.erase(Rects_.begin() + static_cast<ptrdiff_t>(Index));
}

int64_t TDamageArea::Pixels() const {
    int64_t Sum = 0;
    for (const TRect& R : Rects_) {
        Sum += Area(R);
    }
    return Sum;
}
