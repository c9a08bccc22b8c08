// The page's allocator, in place of Emscripten's: the toolkit's JavaScript
// takes a few blocks as the program starts (the GL emulation's buffer for
// restriding vertices, the context's handle) and keeps them for good, and
// nothing else allocates, so each block is the next free bytes of one
// static arena and is never given back. A web test drives a long session
// and checks that the heap does not grow; a block the arena cannot meet
// stops the page, saying so.
#include <cstddef>

// The page's way out (allocator.js).
extern "C" [[noreturn]] void quatviewOutOfMemory(std::size_t size);

namespace {

// The emulation's buffer of 2 MiB and the few bytes more, with room.
constexpr std::size_t arenaSize = std::size_t{4} << 20U;
// As malloc's blocks are: aligned for any type.
constexpr std::size_t blockAlignment = alignof(std::max_align_t);

alignas(blockAlignment) unsigned char arena[arenaSize];
std::size_t used = 0;

}  // namespace

extern "C" void* malloc(std::size_t size) {
    // What is left is a whole number of blocks, so a size that fits still
    // fits once rounded up to one.
    if (size > arenaSize - used) {
        quatviewOutOfMemory(size);
    }
    void* block = arena + used;
    used += (size + blockAlignment - 1) & ~(blockAlignment - 1);
    return block;
}

extern "C" void free(void* /*block*/) {}
