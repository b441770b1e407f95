// Reads a PNG (or any picture FreeImage knows) for the end-to-end scripts.
//
//   png_probe size FILE                   -> "W H BPP rgb|rgba|other"
//   png_probe pixel FILE X Y              -> "R G B" (X, Y from the top-left)
//   png_probe bright FILE [X Y RADIUS]    -> "count MEANX MEANY [PERCENT]"
//   png_probe box FILE X0 Y0 X1 Y1        -> "BRIGHT BLACK AREA" in [X0,X1) x [Y0,Y1)
//   png_probe overlap FILE OTHER          -> PERCENT: bright in both / bright in either
//   png_probe count FILE R G B            -> the number of pixels exactly R G B
//
// A pixel is bright when its channels add up to more than 60: the loops'
// colours at half opacity can be dark, the background is black. PERCENT is
// the share of bright pixels within RADIUS of (X, Y). BLACK counts pixels
// that are exactly 0 0 0.
#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage() {
    std::fprintf(stderr, "usage: png_probe size|pixel|bright|box|overlap|count FILE [ARGS...]\n");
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
    if (std::strcmp(cmd, "overlap") == 0 && argc == 4) {
        FIBITMAP* other = FreeImage_Load(FreeImage_GetFileType(argv[3], 0), argv[3], 0);
        FIBITMAP* other24 = other ? FreeImage_ConvertTo24Bits(other) : nullptr;
        if (other) FreeImage_Unload(other);
        if (!other24) {
            std::fprintf(stderr, "png_probe: cannot load %s\n", argv[3]);
            return 1;
        }
        Picture second;
        second.bitmap = other24;
        second.w = int(FreeImage_GetWidth(other24));
        second.h = int(FreeImage_GetHeight(other24));
        if (second.w != pic.w || second.h != pic.h) {
            std::fprintf(stderr, "png_probe: the pictures differ in size\n");
            return 1;
        }
        long both = 0, either = 0;
        int d[3] = {0, 0, 0};
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                pic.rgb(x, y, c);
                second.rgb(x, y, d);
                const bool a = c[0] + c[1] + c[2] > 60, b = d[0] + d[1] + d[2] > 60;
                both += a && b;
                either += a || b;
            }
        std::printf("%.0f\n", either ? 100.0 * double(both) / double(either) : 0.0);
        return 0;
    }
    if (std::strcmp(cmd, "count") == 0 && argc == 6) {
        const int want[3] = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
        long count = 0;
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                pic.rgb(x, y, c);
                count += c[0] == want[0] && c[1] == want[1] && c[2] == want[2];
            }
        std::printf("%ld\n", count);
        return 0;
    }
    if (std::strcmp(cmd, "box") == 0 && argc == 7) {
        const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
        const int x1 = std::atoi(argv[5]), y1 = std::atoi(argv[6]);
        long bright = 0, black = 0, area = 0;
        for (int y = y0 < 0 ? 0 : y0; y < y1 && y < pic.h; ++y)
            for (int x = x0 < 0 ? 0 : x0; x < x1 && x < pic.w; ++x) {
                pic.rgb(x, y, c);
                ++area;
                if (c[0] + c[1] + c[2] > 60) ++bright;
                if (c[0] == 0 && c[1] == 0 && c[2] == 0) ++black;
            }
        std::printf("%ld %ld %ld\n", bright, black, area);
        return 0;
    }
    return usage();
}
