#include "platform/core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace bw {
namespace {

// Every block is aligned, apart from every other live one, and holds what is written into it; a freed block is the
// next one given out for its size, and never one for another size.
TEST(BlockPool, BlocksAreAlignedApartAndReusedOnlyForTheirOwnSize) {
    BlockPool pool;
    const size_t sizes[] = {1, 15, 16, 17, 100, 300, 1023, 1024, 1025, 5000};
    struct Live {
        unsigned char* block;
        size_t size;
    };
    std::vector<Live> live;
    for (int round = 0; round < 200; ++round) {
        for (size_t size : sizes) {
            auto* block = static_cast<unsigned char*>(pool.Allocate(size));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % BlockPool::cGrain, 0u) << size;
            std::memset(block, static_cast<int>(live.size() & 0xff), size);
            live.push_back({block, size});
        }
    }
    std::set<unsigned char*> starts;
    for (const Live& l : live) {
        EXPECT_TRUE(starts.insert(l.block).second);
        for (size_t i = 0; i < l.size; ++i)
            ASSERT_EQ(l.block[i], static_cast<unsigned char>((&l - live.data()) & 0xff));
    }
    for (size_t size : sizes) {
        if (size > BlockPool::cLargest) continue;
        void* block = pool.Allocate(size);
        pool.Free(block, size);
        EXPECT_EQ(pool.Allocate(size), block) << "the block freed last comes back first: " << size;
        pool.Free(block, size);
        void* other = pool.Allocate(size + BlockPool::cGrain);
        EXPECT_NE(other, block) << "a block of the next size up: " << size;
        pool.Free(other, size + BlockPool::cGrain);
    }
    for (const Live& l : live) pool.Free(l.block, l.size);
}

// Small blocks share chunks: ten thousand 48-byte blocks need a handful of them, and freeing and making them again
// needs no more.
TEST(BlockPool, SmallBlocksShareChunksAndFreedOnesAreMadeAgainFromThem) {
    BlockPool pool;
    std::vector<void*> blocks;
    for (int i = 0; i < 10000; ++i) blocks.push_back(pool.Allocate(48));
    const size_t chunks = pool.ChunkCount();
    EXPECT_LE(chunks, 10000u * 48 / (64 * 1024) + 1);
    for (void* b : blocks) pool.Free(b, 48);
    for (void*& b : blocks) b = pool.Allocate(48);
    EXPECT_EQ(pool.ChunkCount(), chunks);
    for (void* b : blocks) pool.Free(b, 48);
}

}  // namespace
}  // namespace bw
