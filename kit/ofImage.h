// ofImage: a 24-bit RGB picture captured from the window and saved with
// FreeImage.
//
// Usage:
//     ofImage image;
//     image.grabScreen(0, 0, ofGetWidth(), ofGetHeight());
//     image.saveImage("frame00001.png");  // written as data/frame00001.png
//
// Rows are kept top row first, as the window shows them, and the saved file
// is upright. A file appears under its name only once it is whole: it is
// written beside it under a hidden temporary name, flushed to the disk and
// then renamed, so an earlier file of that name is replaced only by a whole
// one. A save that fails leaves no file behind and is reported as one
// "OF_ERROR: " line naming the file; the data folder is never created.
#pragma once

#include <string>
#include <vector>

class ofImage {
public:
    ofImage() = default;
    ~ofImage();
    ofImage(const ofImage&) = delete;
    ofImage& operator=(const ofImage&) = delete;

    // Reads the rectangle of the window (origin top-left) from the back
    // buffer, which between frames holds the frame drawn last (the window
    // layer shows it only at the start of the next display).
    void grabScreen(int x, int y, int w, int h);
    // Writes to "data/" + fileName; the format comes from an existing file's
    // type, else from the extension. Returns false on failure (logged).
    bool saveImage(std::string fileName);

    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // RGB, top row first
};

// For the exit handler: releases the image library if a save started it.
void ofImageShutdown();
