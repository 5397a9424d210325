// SPDX-License-Identifier: MIT
#include "engine/DamageArea.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// An empty rectangle counts as no pixels; the width is widened to 64 bits before the product, so a
// large area cannot overflow.
[[nodiscard]] int64_t Area(const TRect& R) {
    return R.IsEmpty() ? 0 : static_cast<int64_t>(R.Width()) * R.Height();
}

} // namespace

// At least one rectangle is allowed; one spare slot is reserved because Add pushes a rectangle
// before joining any.
TDamageArea::TDamageArea(int32_t MaxRects) : MaxRects(std::max(MaxRects, 1)) {
    Rects_.reserve(static_cast<size_t>(this->MaxRects) + 1);
}

void TDamageArea::Add(const TRect& Rect) {
    if (Rect.IsEmpty()) {
        return;
    }
    // A rectangle already wholly inside a known one adds no pixels.
    for (const TRect& Known : Rects_) {
        if (Known.Intersect(Rect) == Rect) {
            return;
        }
    }
    Rects_.push_back(Rect);
    // Absorb keeps the rectangles pairwise apart: any that overlap the new one are merged into it.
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
                Rects_[Index] = Rects_[Index].Union(Rects_[i]);
                Rects_.erase(Rects_.begin() + static_cast<ptrdiff_t>(i));
                // Erasing an entry before Index moves the grown rectangle down by one.
                Index -= i < Index ? 1 : 0;
                Grew = true;
                break;
            }
        }
    }
}

void TDamageArea::JoinCheapestPair() {
    size_t BestA = 0;
    size_t BestB = 1;
    // Add calls this only with at least two rectangles, so the pair 0 and 1 always exists.
    int64_t BestCost = INT64_MAX;
    for (size_t a = 0; a < Rects_.size(); ++a) {
        for (size_t b = a + 1; b < Rects_.size(); ++b) {
            // The cost is the area the union adds beyond the two: rectangles 10x10 at (0,0) and
            // (10,0) join into 20x10 at cost 0.
            const int64_t Cost = Area(Rects_[a].Union(Rects_[b])) - Area(Rects_[a]) - Area(Rects_[b]);
            if (Cost < BestCost) {
                BestCost = Cost;
                BestA = a;
                BestB = b;
            }
        }
    }
    Rects_[BestA] = Rects_[BestA].Union(Rects_[BestB]);
    Rects_.erase(Rects_.begin() + static_cast<ptrdiff_t>(BestB));
    // The joined rectangle may now overlap others.
    Absorb(BestA);
}

// The rectangles never overlap, so their areas sum to the exact number of damaged pixels.
int64_t TDamageArea::Pixels() const {
    int64_t Sum = 0;
    for (const TRect& R : Rects_) {
        Sum += Area(R);
    }
    return Sum;
}
