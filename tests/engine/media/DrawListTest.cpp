// Batching and going back to an earlier fill of the draw list.

#include <gtest/gtest.h>

#include "engine/media/DrawList.h"

using namespace engine;

namespace {

// Compares the geometry, the batches and also the current texture and clip, which no batch shows
// until the next triangle is added. Without those two, a bad truncation could pass here and still
// put later triangles in the wrong batch. Floats are compared exactly, since the same calls must
// give the same values. The sizes are checked first because the loops index both lists up to the
// size of a.
bool Same(const DrawList& a, const DrawList& b) {
    auto sameVertex = [](const Vertex& p, const Vertex& q) {
        return p.x == q.x && p.y == q.y && p.u == q.u && p.v == q.v && p.r == q.r && p.g == q.g &&
               p.b == q.b && p.a == q.a;
    };
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
        a.batches.size() != b.batches.size() || a.Texture() != b.Texture() ||
        !(a.Clip() == b.Clip()))
        return false;
    for (size_t i = 0; i < a.vertices.size(); ++i)
        if (!sameVertex(a.vertices[i], b.vertices[i])) return false;
    for (size_t i = 0; i < a.batches.size(); ++i) {
        const DrawBatch &p = a.batches[i], &q = b.batches[i];
        if (p.texture != q.texture || !(p.clip == q.clip) || p.firstIndex != q.firstIndex ||
            p.indexCount != q.indexCount)
            return false;
    }
    return true;
}

TEST(DrawListTest, ABatchEndsOnlyWhenTheTextureOrClipOfATriangleDiffers) {
    DrawList list;
    list.Reset(100, 100, Color::Black());
    list.AddRect(0, 0, 1, 1, Color::White());
    // Setting a texture or clip opens no batch by itself. The state is compared when a triangle
    // arrives.
    list.SetTexture(3);
    list.SetTexture(kWhiteTexture);  // back where it was before anything was drawn
    list.AddRect(1, 1, 1, 1, Color::White());
    list.SetClip({0, 0, 10, 10});
    list.AddRect(2, 2, 1, 1, Color::White());
    list.SetClip({0, 0, 10, 10});  // set again, unchanged
    list.AddRect(3, 3, 1, 1, Color::White());
    list.SetTexture(3);
    list.AddRect(4, 4, 1, 1, Color::White());
    ASSERT_EQ(list.batches.size(), 3u);
    // A rectangle is two triangles, six indices. The five rectangles fall into batches of 12, 12
    // and 6, so the third begins at index 24.
    EXPECT_EQ(list.batches[0].indexCount, 12u);
    EXPECT_EQ(list.batches[1].indexCount, 12u);
    EXPECT_EQ(list.batches[2].firstIndex, 24u);
    EXPECT_EQ(list.batches[2].texture, 3u);
}

TEST(DrawListTest, TruncatingTakesOffEveryAdditionSinceTheMark) {
    DrawList list;
    list.Reset(100, 100, Color::Black());
    list.SetClip({0, 0, 50, 50});
    list.AddRect(0, 0, 5, 5, Color::White());
    list.SetClip({});
    list.AddRect(5, 5, 5, 5, Color::White());
    DrawList before = list;
    DrawList::Mark mark = list.Filled();

    // Additions that grow the last batch, open new ones and change the state.
    list.AddRect(10, 10, 5, 5, Color::Black());
    list.SetTexture(9);
    list.AddRect(20, 20, 5, 5, Color::Black());
    list.SetClip({1, 1, 2, 2});
    // This has to shrink the second batch from 12 indices back to 6, drop the batch with texture
    // 9, and restore the texture and clip.
    list.TruncateTo(mark);
    EXPECT_TRUE(Same(list, before));

    // And the list goes on as if nothing had been added.
    list.AddRect(30, 30, 5, 5, Color::White());
    before.AddRect(30, 30, 5, 5, Color::White());
    EXPECT_TRUE(Same(list, before));
    // Still two batches: the new rectangle joined the second one, which needs the restored state
    // to match it.
    ASSERT_EQ(list.batches.size(), 2u);

    // A mark on a list with nothing drawn has no last batch to shrink back to.
    DrawList empty;
    empty.Reset(10, 10, Color::Black());
    DrawList::Mark none = empty.Filled();
    empty.AddRect(0, 0, 1, 1, Color::White());
    empty.TruncateTo(none);
    EXPECT_TRUE(empty.batches.empty() && empty.vertices.empty() && empty.indices.empty());
}

}  // namespace
