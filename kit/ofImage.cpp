#include "ofImage.h"

#include "ofLog.h"

#include <FreeImage.h>
#include <GL/gl.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool libraryStarted = false;

void startLibrary() {
    if (libraryStarted) return;
    FreeImage_Initialise(FALSE);
    libraryStarted = true;
}

// A frame of the whole screen is megabytes, and a save holds three of them
// for a moment. Once the first is freed glibc raises its mmap threshold to
// that size and serves the next ones from its heap, where the GL driver's
// blocks of every frame settle between them: the heap then grows by a
// megabyte now and then for as long as the program saves. A fixed threshold
// keeps each such block in a mapping of its own, handed back whole when
// freed.
void keepFrameBuffersMapped() {
#if defined(__GLIBC__)
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0;
    (void)fixed;
#endif
}

bool fail(const std::string& path, const char* why) {
    ofLog(OF_LOG_ERROR, "saveImage: could not write %s (%s)", path.c_str(), why);
    return false;
}

// Opens a new file beside path for the encoded picture: hidden, and ending
// in ".tmp", so neither a viewer nor a "frame*.png" pattern takes it for a
// picture while it is being written.
int openTemporary(const std::string& path, std::string& temporary) {
    static unsigned serial = 0;
    const std::size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash + 1);
    const std::string name = path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                    std::to_string(++serial) + ".tmp";
        // 0666 less the umask: the picture gets the permissions of any new file.
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

const char* writeAll(int fd, const BYTE* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        data += written;
        size -= std::size_t(written);
    }
    return nullptr;
}

// A file under its final name is whole or absent: the picture is written to
// a file of its own, flushed to the disk, and only then renamed onto the
// name, which replaces an earlier file of that name in one step. On any
// failure the temporary file goes and an earlier file stays as it was.
const char* writeFile(const std::string& path, const BYTE* data, std::size_t size) {
    std::string temporary;
    const int fd = openTemporary(path, temporary);
    if (fd < 0) return std::strerror(errno);
    const char* why = writeAll(fd, data, size);
    // A full disk may show only here, when the last blocks are allocated.
    if (!why && fsync(fd) != 0) why = std::strerror(errno);
    if (close(fd) != 0 && !why) why = std::strerror(errno);
    if (!why && std::rename(temporary.c_str(), path.c_str()) != 0) why = std::strerror(errno);
    if (why) unlink(temporary.c_str());
    return why;
}

}  // namespace

ofImage::~ofImage() {}

void ofImageShutdown() {
    if (!libraryStarted) return;
    FreeImage_DeInitialise();
    libraryStarted = false;
}

void ofImage::grabScreen(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) {
        width = height = 0;
        pixels.clear();
        return;
    }
    keepFrameBuffersMapped();
    width = w;
    height = h;
    pixels.assign(std::size_t(w) * std::size_t(h) * 3, 0);

    // The kit sets the viewport to the whole window at every display, so its
    // height is the height of the frame in the buffer.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int windowHeight = viewport[3];

    // The back buffer: between frames it holds the frame just drawn, not yet
    // swapped, so its contents are defined whatever the driver does at a
    // swap. The front buffer of a double-buffered window may not be
    // readable at all (Mesa reads it as zeros).
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> bottomUp(pixels.size());
    glReadPixels(x, windowHeight - y - h, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());

    // OpenGL delivers the bottom row first; keep the top row first.
    const std::size_t rowBytes = std::size_t(w) * 3;
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels[std::size_t(row) * rowBytes],
                    &bottomUp[std::size_t(h - 1 - row) * rowBytes], rowBytes);
    }
}

bool ofImage::saveImage(std::string fileName) {
    const std::string path = "data/" + fileName;
    if (width <= 0 || height <= 0 ||
        pixels.size() < std::size_t(width) * std::size_t(height) * 3) {
        return fail(path, "empty image");
    }
    startLibrary();
    keepFrameBuffersMapped();

    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsWriting(format) ||
        !FreeImage_FIFSupportsExportBPP(format, 24)) {
        return fail(path, "no 24-bit writer for this format");
    }

    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                          FI_RGBA_BLUE_MASK);
    if (!bitmap) return fail(path, "out of memory");
    // FreeImage's scan line 0 is the bottom of the picture, and its byte order
    // within a pixel is the platform's (blue first on little-endian machines).
    for (int row = 0; row < height; ++row) {
        const unsigned char* src = &pixels[std::size_t(row) * std::size_t(width) * 3];
        BYTE* dst = FreeImage_GetScanLine(bitmap, height - 1 - row);
        for (int col = 0; col < width; ++col, src += 3, dst += 3) {
            dst[FI_RGBA_RED] = src[0];
            dst[FI_RGBA_GREEN] = src[1];
            dst[FI_RGBA_BLUE] = src[2];
        }
    }

    // Encoded in memory and written by hand: FreeImage's own file writer does
    // not check its writes, so a full disk would pass unnoticed.
    FIMEMORY* memory = FreeImage_OpenMemory();
    // zlib's fastest level: a frame saves in about three quarters of the
    // default's time, at a few per cent more bytes; the frame loop waits.
    const int flags = format == FIF_PNG ? PNG_Z_BEST_SPEED : 0;
    const bool encoded = memory && FreeImage_SaveToMemory(format, bitmap, memory, flags);
    FreeImage_Unload(bitmap);
    const char* why = encoded ? nullptr : "encoding failed";
    if (encoded) {
        BYTE* data = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &data, &size);
        why = writeFile(path, data, size);
    }
    if (memory) FreeImage_CloseMemory(memory);
#if defined(__GLIBC__)
    // The encoder's working memory, freed in the middle of the heap: hand
    // its pages back rather than keep them for the next save.
    malloc_trim(0);
#endif
    return why ? fail(path, why) : true;
}
