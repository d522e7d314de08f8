#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// An RGBA image with straight (not premultiplied) alpha, 8 bits a channel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}

    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
    bool empty() const { return width == 0 || height == 0; }

    // Copies src unchanged into this image with its top-left corner at (x, y).
    void blit(const Image& src, int x, int y);
    // Draws src over this image with source-over blending.
    void composite(const Image& src, int x, int y);
    // The smallest rectangle holding every pixel with alpha above zero;
    // false when the image is fully transparent.
    bool opaqueBounds(int& x, int& y, int& w, int& h) const;
    Image crop(int x, int y, int w, int h) const;
    Image scaled(int w, int h) const;
};

bool writePng(const Image& image, const std::string& path);
// The PNG file's bytes, for images that go into an archive.
std::string encodePng(const Image& image);
bool readPng(const std::string& path, Image& image);
bool writeJpeg(const Image& image, const std::string& path, int quality);

}  // namespace assetgen
