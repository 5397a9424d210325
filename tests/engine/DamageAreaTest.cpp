// SPDX-License-Identifier: MIT
#include "engine/DamageArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// Rectangles added one after another, and the few that do not overlap which stand for them.
TEST(DamageArea, MergesWhatOverlapsAndKeepsAFewRectangles) {
    struct TCase {
        const char* What;
        int32_t Max;
        std::vector<TRect> Added;
        std::vector<TRect> Rects;
        int64_t Pixels;
    };
    const TCase cases[] = {
        {"nothing", 4, {}, {}, 0},
        {"an empty rectangle", 4, {{5, 5, 5, 9}}, {}, 0},
        {"one inside another", 4, {{0, 0, 10, 10}, {2, 2, 4, 4}}, {{0, 0, 10, 10}}, 100},
        {"two apart", 4, {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}, 200},
        {"side by side, not overlapping", 4, {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}, 200},
        {"two overlapping", 4, {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}, 225},
        // The joined box reaches a third rectangle neither touched before.
        {"a chain", 4, {{0, 0, 10, 20}, {14, 14, 20, 20}, {8, 0, 16, 5}}, {{0, 0, 20, 20}}, 400},
        // Over the limit, the pair whose box adds the fewest pixels is joined.
        {"over the limit", 2, {{0, 0, 10, 10}, {100, 0, 110, 10}, {12, 0, 20, 10}}, {{0, 0, 20, 10}, {100, 0, 110, 10}}, 300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TDamageArea damage(c.Max);
        for (const TRect& r : c.Added) {
            damage.Add(r);
        }
        EXPECT_EQ(damage.Rects(), c.Rects);
        EXPECT_EQ(damage.Pixels(), c.Pixels);
        EXPECT_EQ(damage.IsEmpty(), c.Rects.empty());
    }
}

namespace {

// The same merging, working out every pair's cost afresh at each join.
std::vector<TRect> MergedAfresh(const std::vector<TRect>& Added, size_t Max) {
    const auto Union = [](const TRect& A, const TRect& B) {
        return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                     std::max(A.Bottom, B.Bottom)};
    };
    const auto Area = [](const TRect& R) { return static_cast<int64_t>(R.Width()) * R.Height(); };
    std::vector<TRect> Rects;
    const auto Absorb = [&](size_t Index) {
        for (size_t i = 0; i < Rects.size();) {
            if (i != Index && !Rects[i].Intersect(Rects[Index]).IsEmpty()) {
                Rects[Index] = Union(Rects[Index], Rects[i]);
                Rects.erase(Rects.begin() + static_cast<ptrdiff_t>(i));
                Index -= i < Index ? 1 : 0;
                i = 0;
            } else {
                ++i;
            }
        }
    };
    for (const TRect& R : Added) {
        if (std::any_of(Rects.begin(), Rects.end(), [&](const TRect& K) { return K.Intersect(R) == R; })) {
            continue;
        }
        Rects.push_back(R);
        Absorb(Rects.size() - 1);
        if (Rects.size() > Max) {
            size_t A = 0;
            size_t B = 1;
            int64_t Best = INT64_MAX;
            for (size_t a = 0; a < Rects.size(); ++a) {
                for (size_t b = a + 1; b < Rects.size(); ++b) {
                    const int64_t Cost = Area(Union(Rects[a], Rects[b])) - Area(Rects[a]) - Area(Rects[b]);
                    if (Cost < Best) {
                        Best = Cost;
                        A = a;
                        B = b;
                    }
                }
            }
            Rects[A] = Union(Rects[A], Rects[B]);
            Rects.erase(Rects.begin() + static_cast<ptrdiff_t>(B));
            Absorb(A);
        }
    }
    return Rects;
}

} // namespace

// Hundreds of scattered changes over the limit, as a step of the background gives: the pair
// costs the area keeps between joins must pick the same pairs as working them out afresh.
TEST(DamageArea, ManyChangesOverTheLimitJoinTheSamePairsAsFoundAfresh) {
    std::mt19937 random(7);
    for (const int32_t max : {1, 3, 32}) {
        SCOPED_TRACE(max);
        std::vector<TRect> added;
        for (int k = 0; k < 400; ++k) {
            const int32_t x = static_cast<int32_t>(random() % 800);
            const int32_t y = static_cast<int32_t>(random() % 600);
            added.push_back({x, y, x + 1 + static_cast<int32_t>(random() % 8), y + 1 + static_cast<int32_t>(random() % 8)});
        }
        TDamageArea damage(max);
        for (const TRect& r : added) {
            damage.Add(r);
        }
        EXPECT_EQ(damage.Rects(), MergedAfresh(added, static_cast<size_t>(max)));
        EXPECT_LE(damage.Rects().size(), static_cast<size_t>(max));
    }
}
