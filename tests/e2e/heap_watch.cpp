// heap_watch: preloaded into a program under test, it counts the bytes the
// program holds from malloc and writes the least of them to a file once a
// second.
//
//     HEAP_WATCH_LOG=FILE LD_PRELOAD=libheap_watch.so PROGRAM
//
// One line a second, "MILLISECONDS FRAMES BYTES": the time since the first
// buffer swap, the swaps so far, and the least bytes in use at any moment
// of that second (usable sizes of the blocks handed out and not yet freed,
// counted from the preload on).
//
// Why the least: during a frame the GL driver holds some megabytes that it
// frees once the frame is done, and how many follows the picture; at one
// moment of every frame it holds none of them, and what is in use then is
// what the program keeps. That figure stays the same to the byte from one
// minute to the next unless something is never freed. Resident memory is
// no use for this: it follows what the allocator keeps from the system.
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// glibc's own allocator, under the names it exports for such wrappers.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long> inUse{0};
std::atomic<long> least{LONG_MAX};

void lowered(long now) {
    long seen = least.load(std::memory_order_relaxed);
    while (now < seen && !least.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void* counted(void* block) {
    if (block) inUse.fetch_add(long(malloc_usable_size(block)), std::memory_order_relaxed);
    return block;
}

void uncount(void* block) {
    if (!block) return;
    const long size = long(malloc_usable_size(block));
    lowered(inUse.fetch_sub(size, std::memory_order_relaxed) - size);
}

using SwapFn = void (*)();
SwapFn realSwap = nullptr;
int logFd = -2;  // -2: not opened yet
timespec start;
long frames = 0;
long secondWritten = 0;

long millisecondsSinceStart() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
}

void openLog() {
    logFd = -1;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const char* path = std::getenv("HEAP_WATCH_LOG");
    if (!path || !*path) return;
    // Not handed on to programs this one starts.
    logFd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (logFd < 0) std::perror("heap_watch");
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept { return counted(__libc_malloc(size)); }
void* calloc(size_t count, size_t size) noexcept { return counted(__libc_calloc(count, size)); }
void* memalign(size_t alignment, size_t size) noexcept { return counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(size_t alignment, size_t size) noexcept { return memalign(alignment, size); }
void* valloc(size_t size) noexcept { return counted(__libc_valloc(size)); }
void* pvalloc(size_t size) noexcept { return counted(__libc_pvalloc(size)); }
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* block = memalign(alignment, size);
    if (!block && size != 0) return ENOMEM;
    *out = block;
    return 0;
}
void free(void* block) noexcept {
    uncount(block);
    __libc_free(block);
}
void* realloc(void* block, size_t size) noexcept {
    const long before = block ? long(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    // A failed realloc leaves the block as it was; realloc(p, 0) frees it.
    if (!moved && size != 0) return nullptr;
    const long after = moved ? long(malloc_usable_size(moved)) : 0;
    const long now = inUse.fetch_add(after - before, std::memory_order_relaxed) + after - before;
    if (after < before) lowered(now);
    return moved;
}

// Takes the place of freeglut's: the program's own call lands here, and
// the line for each second is written on the program's main thread.
void glutSwapBuffers() {
    if (!realSwap) realSwap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    if (realSwap) realSwap();
    if (logFd == -2) openLog();
    if (logFd < 0) return;

    ++frames;
    const long ms = millisecondsSinceStart();
    if (ms / 1000 == secondWritten) return;
    secondWritten = ms / 1000;
    const long leastThisSecond = least.exchange(inUse.load(std::memory_order_relaxed));
    // write, not stdio: nothing of the program's own output is touched.
    char line[80];
    const int length = std::snprintf(line, sizeof line, "%ld %ld %ld\n", ms, frames, leastThisSecond);
    if (length > 0 && write(logFd, line, size_t(length)) != length) {
        close(logFd);
        logFd = -1;
    }
}

}  // extern "C"
