// Reads a PNG (or any picture FreeImage knows) for the end-to-end scripts.
//
//   png_probe size FILE                   -> "W H BPP rgb|rgba|other"
//   png_probe pixel FILE X Y              -> "R G B" (X, Y from the top-left)
//   png_probe bright FILE [X Y RADIUS]    -> "count MEANX MEANY [PERCENT]"
//
// A pixel is bright when its channels add up to more than 60: the loops'
// colours at half opacity can be dark, the background is black. PERCENT is
// the share of bright pixels within RADIUS of (X, Y).
#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage() {
    std::fprintf(stderr, "usage: png_probe size|pixel|bright FILE [X Y [RADIUS]]\n");
    return 2;
}

struct Picture {
    FIBITMAP* bitmap = nullptr;
    int w = 0, h = 0;
    bool rgb(int x, int y, int out[3]) const {
        RGBQUAD c;
        // FreeImage counts rows from the bottom of the picture.
        if (!FreeImage_GetPixelColor(bitmap, unsigned(x), unsigned(h - 1 - y), &c)) return false;
        out[0] = c.rgbRed;
        out[1] = c.rgbGreen;
        out[2] = c.rgbBlue;
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const char* cmd = argv[1];
    const char* path = argv[2];
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path, 0);
    if (format == FIF_UNKNOWN) {
        std::fprintf(stderr, "png_probe: cannot read %s\n", path);
        return 1;
    }
    FIBITMAP* loaded = FreeImage_Load(format, path, 0);
    if (!loaded) {
        std::fprintf(stderr, "png_probe: cannot load %s\n", path);
        return 1;
    }
    Picture pic;
    pic.w = int(FreeImage_GetWidth(loaded));
    pic.h = int(FreeImage_GetHeight(loaded));

    if (std::strcmp(cmd, "size") == 0) {
        const FREE_IMAGE_COLOR_TYPE type = FreeImage_GetColorType(loaded);
        std::printf("%d %d %u %s\n", pic.w, pic.h, FreeImage_GetBPP(loaded),
                    type == FIC_RGB ? "rgb" : type == FIC_RGBALPHA ? "rgba" : "other");
        return 0;
    }
    // Screenshots may come with alpha or in 16 bits: read them as 24-bit.
    pic.bitmap = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    if (!pic.bitmap) return 1;

    int c[3] = {0, 0, 0};
    if (std::strcmp(cmd, "pixel") == 0 && argc == 5) {
        if (!pic.rgb(std::atoi(argv[3]), std::atoi(argv[4]), c)) return 1;
        std::printf("%d %d %d\n", c[0], c[1], c[2]);
        return 0;
    }
    if (std::strcmp(cmd, "bright") == 0 && (argc == 3 || argc == 6)) {
        const bool near = argc == 6;
        const double px = near ? std::atof(argv[3]) : 0, py = near ? std::atof(argv[4]) : 0;
        const double r2 = near ? std::atof(argv[5]) * std::atof(argv[5]) : 0;
        long count = 0, inside = 0;
        double sumX = 0, sumY = 0;
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                pic.rgb(x, y, c);
                if (c[0] + c[1] + c[2] <= 60) continue;
                ++count;
                sumX += x;
                sumY += y;
                if (near && (x - px) * (x - px) + (y - py) * (y - py) <= r2) ++inside;
            }
        std::printf("%ld %.0f %.0f", count, count ? sumX / count : -1.0, count ? sumY / count : -1.0);
        if (near) std::printf(" %.0f", count ? 100.0 * double(inside) / double(count) : 0.0);
        std::printf("\n");
        return 0;
    }
    return usage();
}
