#include "platform/core/BlockPool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BW_POOL_STEPS_ASIDE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BW_POOL_STEPS_ASIDE 1
#endif
#endif

namespace bw {

void* BlockPool::Allocate(size_t size) {
    if (size == 0) size = 1;
    if (size > cLargest) return ::operator new(size);
    const size_t index = (size - 1) / cGrain;
    if (FreeBlock* block = mFree[index]) {
        mFree[index] = block->next;
        return block;
    }
    const size_t bytes = (index + 1) * cGrain;
    if (static_cast<size_t>(mEnd - mCursor) < bytes) {
        // The rest of the old chunk goes to the free lists, largest blocks first.
        for (size_t rest = static_cast<size_t>(mEnd - mCursor); rest >= cGrain;) {
            const size_t take = std::min(rest, cLargest) / cGrain * cGrain;
            Free(mCursor, take);
            mCursor += take;
            rest -= take;
        }
        mChunks.emplace_back(new char[cChunkBytes]);  // left uninitialised, as global new leaves a block
        mCursor = mChunks.back().get();
        mEnd = mCursor + cChunkBytes;
    }
    void* block = mCursor;
    mCursor += bytes;
    return block;
}

void BlockPool::Free(void* block, size_t size) {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > cLargest) {
        ::operator delete(block);
        return;
    }
    const size_t index = (size - 1) / cGrain;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = mFree[index];
    mFree[index] = freed;
}

#ifdef BW_POOL_STEPS_ASIDE

void* BlockPool::AllocateObject(size_t size) { return ::operator new(size); }

// Unsized on purpose: clang declares the sized global form only with -fsized-deallocation.
void BlockPool::FreeObject(void* block, size_t /*size*/) { ::operator delete(block); }

#else

namespace {
// Never freed: objects may still be freed while the program's statics are torn down.
BlockPool& SharedPool() {
    static BlockPool* pool = new BlockPool();
    return *pool;
}
}  // namespace

void* BlockPool::AllocateObject(size_t size) { return SharedPool().Allocate(size); }

void BlockPool::FreeObject(void* block, size_t size) { SharedPool().Free(block, size); }

#endif

}  // namespace bw
