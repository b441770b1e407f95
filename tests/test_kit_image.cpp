// Saving an ofImage: the file FreeImage reads back is 24-bit RGB, upright,
// with the exact colours; a file appears under its name only whole, and
// every failure is one error line naming the file, with nothing left behind.
#include "ofImage.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Files may grow to a few kilobytes while it lives: a bigger write fails
// with EFBIG, as on a full disk, and the signal that would kill the process
// is ignored. The error line still fits in the captured output.
class FileSizeLimit {
public:
    static constexpr rlim_t kBytes = 4096;
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = kBytes;
        ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    bool ok = false;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// Each test runs in a fresh working folder: saveImage writes under "data/".
class ImageSave : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kit_image_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir = pattern;
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(dir);
    }

    // A picture whose every pixel differs, so a flip or a swap shows.
    static void fill(ofImage& image, int w, int h) {
        image.width = w;
        image.height = h;
        image.pixels.resize(std::size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &image.pixels[(std::size_t(y) * w + x) * 3];
                p[0] = (unsigned char)(10 + 40 * x);
                p[1] = (unsigned char)(20 + 50 * y);
                p[2] = (unsigned char)(200 - 7 * x - 11 * y);
            }
    }

    // Pixels from a fixed random sequence: they do not compress, so the
    // file is about 3 bytes a pixel, 12 kB here.
    static void noise(ofImage& image, int w = 64, int h = 64) {
        image.width = w;
        image.height = h;
        image.pixels.resize(std::size_t(w) * h * 3);
        unsigned state = 12345;
        for (unsigned char& byte : image.pixels) {
            state = state * 1103515245u + 12345u;
            byte = (unsigned char)(state >> 24);
        }
    }

    // limitFileSize: the save runs under FileSizeLimit, as on a full disk.
    static bool saveQuietly(ofImage& image, const std::string& name, std::string* out,
                            bool limitFileSize = false) {
        std::unique_ptr<FileSizeLimit> limit;
        if (limitFileSize) {
            limit = std::make_unique<FileSizeLimit>();
            EXPECT_TRUE(limit->ok) << "no file-size limit";
        }
        testing::internal::CaptureStdout();
        const bool ok = image.saveImage(name);
        *out = testing::internal::GetCapturedStdout();
        return ok;
    }

    // Checks the file against fill(w, h): size, depth, no alpha, top row first.
    static void expectFilled(const std::string& path, int w, int h) {
        FIBITMAP* bitmap = FreeImage_Load(FreeImage_GetFileType(path.c_str(), 0), path.c_str(), 0);
        ASSERT_NE(nullptr, bitmap) << path;
        EXPECT_EQ(unsigned(w), FreeImage_GetWidth(bitmap));
        EXPECT_EQ(unsigned(h), FreeImage_GetHeight(bitmap));
        EXPECT_EQ(24u, FreeImage_GetBPP(bitmap));
        EXPECT_EQ(FIC_RGB, FreeImage_GetColorType(bitmap));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                RGBQUAD c;
                // FreeImage counts rows from the bottom.
                ASSERT_TRUE(FreeImage_GetPixelColor(bitmap, x, h - 1 - y, &c));
                EXPECT_EQ(10 + 40 * x, c.rgbRed) << path << " at " << x << "," << y;
                EXPECT_EQ(20 + 50 * y, c.rgbGreen) << path << " at " << x << "," << y;
                EXPECT_EQ(200 - 7 * x - 11 * y, c.rgbBlue) << path << " at " << x << "," << y;
            }
        FreeImage_Unload(bitmap);
    }

    fs::path dir;
    fs::path previous;
};

// What a folder holds, by name; empty when it is not a folder.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

TEST_F(ImageSave, WritesUprightExactColoursInTheFormatOfTheExtension) {
    fs::create_directory("data");
    struct Case { const char* name; FREE_IMAGE_FORMAT format; int w, h; };
    const Case cases[] = {
        {"frame00042.png", FIF_PNG, 5, 4},
        {"odd.png", FIF_PNG, 3, 1},  // rows of 9 bytes: no padding may creep in
        {"frame.bmp", FIF_BMP, 5, 4},
        {"frame.tif", FIF_TIFF, 2, 3},
    };
    for (const Case& c : cases) {
        ofImage image;
        fill(image, c.w, c.h);
        std::string out;
        EXPECT_TRUE(saveQuietly(image, c.name, &out)) << c.name;
        EXPECT_EQ("", out);
        const std::string path = std::string("data/") + c.name;
        EXPECT_EQ(c.format, FreeImage_GetFileType(path.c_str(), 0)) << c.name;
        expectFilled(path, c.w, c.h);
        // A new file's permissions, as any program's new file gets them.
        struct stat info {};
        ASSERT_EQ(0, stat(path.c_str(), &info));
        EXPECT_EQ(0666u & ~unsigned(currentUmask()), unsigned(info.st_mode & 0777)) << c.name;
    }
    // The files and nothing else: no temporary file stays behind.
    EXPECT_EQ((std::vector<std::string>{"frame.bmp", "frame.tif", "frame00042.png", "odd.png"}),
              entries("data"));
}

TEST_F(ImageSave, AnExistingFileKeepsItsFormatAndIsReplaced) {
    fs::create_directory("data");
    ofImage small;
    fill(small, 2, 2);
    ASSERT_TRUE(small.saveImage("picture.bmp"));
    fs::rename("data/picture.bmp", "data/picture.png");

    ofImage image;
    fill(image, 4, 3);
    ASSERT_TRUE(image.saveImage("picture.png"));
    EXPECT_EQ(FIF_BMP, FreeImage_GetFileType("data/picture.png", 0));
    expectFilled("data/picture.png", 4, 3);
    EXPECT_EQ(std::vector<std::string>{"picture.png"}, entries("data"));
}

// Two saves between the same two frames share a name: a failed second one
// must not cost the first. Every failure that can strike after the earlier
// file exists leaves it as it was, byte for byte, and adds nothing.
TEST_F(ImageSave, AFailedSaveLeavesAnEarlierFileOfTheNameAsItWas) {
    struct Case {
        const char* what;
        std::function<bool()> prepare;  // false: this machine cannot stage it
        bool limitFileSize;
    };
    const Case cases[] = {
        {"full disk", [] { return true; }, true},
        {"no permission", [] { return geteuid() != 0 && chmod("data", 0500) == 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory("data");
        ofImage earlier;
        fill(earlier, 5, 4);
        ASSERT_TRUE(earlier.saveImage("frame00007.png"));
        const std::string before = contents("data/frame00007.png");
        ASSERT_LT(before.size(), FileSizeLimit::kBytes);
        if (!c.prepare()) {
            std::printf("skipped on this machine: %s\n", c.what);
            fs::remove_all("data");
            continue;
        }
        ofImage larger;
        noise(larger);
        std::string out;
        EXPECT_FALSE(saveQuietly(larger, "frame00007.png", &out, c.limitFileSize));
        EXPECT_EQ(0u, out.rfind("OF_ERROR: saveImage: could not write data/frame00007.png (", 0)) << out;
        const std::string after = contents("data/frame00007.png");
        EXPECT_TRUE(after == before) << "now " << after.size() << " bytes, was " << before.size();
        EXPECT_EQ(std::vector<std::string>{"frame00007.png"}, entries("data"));
        fs::permissions("data", fs::perms::owner_all);
        fs::remove_all("data");
    }
}

TEST_F(ImageSave, TheLibraryCanBeShutDownAndStartedAgain) {
    fs::create_directory("data");
    ofImage image;
    fill(image, 3, 2);
    ASSERT_TRUE(image.saveImage("a.png"));
    ofImageShutdown();
    ofImageShutdown();  // a second shutdown, as at exit, does nothing
    ASSERT_TRUE(image.saveImage("b.png"));
    expectFilled("data/b.png", 3, 2);
}

TEST_F(ImageSave, FailuresAreOneErrorLineAndLeaveNothingBehind) {
    // Large: a picture beyond the file-size limit, which stands for a full disk.
    enum class Picture { Small, Large, Empty };
    struct Case {
        const char* what;
        const char* name;
        std::function<bool()> prepare;  // false: this machine cannot stage it
        Picture picture;
    };
    const Case cases[] = {
        {"no data folder", "frame00042.png", [] { return true; }, Picture::Small},
        {"data is a plain file", "frame00001.png",
         [] {
             std::FILE* f = std::fopen("data", "w");
             return f && std::fclose(f) == 0;
         },
         Picture::Small},
        {"the name is a folder", "frame00002.png",
         [] { return fs::create_directories("data/frame00002.png"); }, Picture::Small},
        {"full disk", "frame00003.png", [] { return fs::create_directory("data"); }, Picture::Large},
        {"no permission", "frame00004.png",
         [] {
             if (geteuid() == 0) return false;  // root writes anywhere
             fs::create_directory("data");
             return chmod("data", 0500) == 0;
         },
         Picture::Small},
        {"unknown format", "frame00005.xyz", [] { return fs::create_directory("data"); }, Picture::Small},
        {"empty image", "frame00006.png", [] { return fs::create_directory("data"); }, Picture::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool hadData = fs::exists("data");
        ASSERT_FALSE(hadData);
        if (!c.prepare()) {
            std::printf("skipped on this machine: %s\n", c.what);
            continue;
        }
        const bool dataBefore = fs::exists("data");
        const std::vector<std::string> entriesBefore = entries("data");
        ofImage image;
        if (c.picture == Picture::Small) fill(image, 3, 2);
        if (c.picture == Picture::Large) noise(image);
        std::string out;
        EXPECT_FALSE(saveQuietly(image, c.name, &out, c.picture == Picture::Large));
        const std::string prefix = "OF_ERROR: ";
        EXPECT_EQ(0u, out.rfind(prefix, 0)) << out;
        EXPECT_EQ(1, std::count(out.begin(), out.end(), '\n')) << out;
        EXPECT_NE(std::string::npos, out.find(std::string("data/") + c.name)) << out;
        EXPECT_EQ(dataBefore, fs::exists("data")) << "the data folder is never created";
        // No file of the name, whole or cut off, and no temporary file.
        EXPECT_EQ(entriesBefore, entries("data"));
        std::error_code ignored;
        fs::permissions("data", fs::perms::owner_all, ignored);
        fs::remove_all("data");
    }
}

}  // namespace
