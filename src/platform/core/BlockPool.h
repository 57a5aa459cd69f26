#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace bw {

// Memory for scene objects and components: blocks in steps of 16 bytes up to 1 KB, carved in turn from 64 KB chunks
// and kept on a free list per size when freed. Making and freeing thousands of them (a scene load, a switch) then
// costs a few instructions each, and what is made together lies together in memory, as the frame walks it. Bigger
// blocks go to the global allocator. Chunks are kept for the run: a place loaded after another reuses its blocks.
// Main thread only, like the rest of the engine.
class BlockPool {
  public:
    static constexpr size_t cGrain = 16;
    static constexpr size_t cLargest = 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate(size_t size);
    // `size` is the one the block was allocated with.
    void Free(void* block, size_t size);
    // Chunks taken from the global allocator so far.
    size_t ChunkCount() const { return mChunks.size(); }

    // The pool scene objects and components come from (Object's operator new). Built with AddressSanitizer, they
    // come from the global allocator instead, so that every use after free is still caught.
    static void* AllocateObject(size_t size);
    static void FreeObject(void* block, size_t size);

  private:
    static constexpr size_t cChunkBytes = 64 * 1024;
    static constexpr size_t cClasses = cLargest / cGrain;
    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* mFree[cClasses] = {};
    char* mCursor = nullptr;  // the unused rest of the newest chunk
    char* mEnd = nullptr;
    std::vector<std::unique_ptr<char[]>> mChunks;
};

}  // namespace bw
