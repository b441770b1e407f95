// Saving an ofImage: the file FreeImage reads back is 24-bit RGB, upright,
// with the exact colours; every failure is one error line naming the file.
#include "ofImage.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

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

    static bool saveQuietly(ofImage& image, const std::string& name, std::string* out) {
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
    }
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

TEST_F(ImageSave, FailuresAreOneErrorLineAndNoFolder) {
    struct Case {
        const char* what;
        const char* name;
        std::function<bool()> prepare;  // false: this machine cannot stage it
        bool emptyImage;
    };
    const Case cases[] = {
        {"no data folder", "frame00042.png", [] { return true; }, false},
        {"data is a plain file", "frame00001.png",
         [] {
             std::FILE* f = std::fopen("data", "w");
             return f && std::fclose(f) == 0;
         },
         false},
        {"the name is a folder", "frame00002.png",
         [] { return fs::create_directories("data/frame00002.png"); }, false},
        {"full disk", "frame00003.png",
         [] {
             if (!fs::exists("/dev/full")) return false;
             fs::create_directory("data");
             fs::create_symlink("/dev/full", "data/frame00003.png");
             return true;
         },
         false},
        {"no permission", "frame00004.png",
         [] {
             if (geteuid() == 0) return false;  // root writes anywhere
             fs::create_directory("data");
             return chmod("data", 0500) == 0;
         },
         false},
        {"unknown format", "frame00005.xyz", [] { return fs::create_directory("data"); }, false},
        {"empty image", "frame00006.png", [] { return fs::create_directory("data"); }, true},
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
        ofImage image;
        if (!c.emptyImage) fill(image, 3, 2);
        std::string out;
        EXPECT_FALSE(saveQuietly(image, c.name, &out));
        const std::string prefix = "OF_ERROR: ";
        EXPECT_EQ(0u, out.rfind(prefix, 0)) << out;
        EXPECT_EQ(1, std::count(out.begin(), out.end(), '\n')) << out;
        EXPECT_NE(std::string::npos, out.find(std::string("data/") + c.name)) << out;
        EXPECT_EQ(dataBefore, fs::exists("data")) << "the data folder is never created";
        std::error_code ignored;
        fs::permissions("data", fs::perms::owner_all, ignored);
        fs::remove_all("data");
    }
}

}  // namespace
