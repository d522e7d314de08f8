/*
 * Applies three effects to pixels on the CPU: a colour matrix, a blurred glow and a diagonal band
 * of light. Each process works in place on four bytes per pixel, with colour not multiplied by
 * alpha. The setters store values and raise the settings revision, so the pixels are computed only
 * on a later render that finds the revision changed. The matrix adjustments all go through concat,
 * so the order in which they are called matters.
 */
#include "platform/render/ColorMatrixFilter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zu {

namespace {

constexpr double LUMA_R = 0.299, LUMA_G = 0.587, LUMA_B = 0.114;

// Adding a half before the cast rounds to nearest: 76.245 gives 76 and 76.6 gives 77, while -3
// ends at 0 and 300 at 255.
uint8_t clampByte(double v) {
    return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
}

const ColorMatrixFilter::Matrix20 IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                              0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// Runs of a box blur over one line of a channel, radius r, in place.
void boxBlurLine(float* data, int n, int stride, int r, std::vector<float>& tmp) {
    // The line is copied first because data is overwritten while the window still needs the old
    // values behind it.
    tmp.resize(n);
    for (int i = 0; i < n; ++i) tmp[i] = data[i * stride];
    double sum = 0;
    const double norm = 1.0 / (2 * r + 1);
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? tmp[i] : 0;
    for (int i = 0; i < n; ++i) {
        data[i * stride] = float(sum * norm);
        int out = i - r, in = i + r + 1;
        if (out >= 0) sum -= tmp[out];
        if (in < n) sum += tmp[in];
    }
}

}  // namespace

// ---- colour matrix ----

ColorMatrixFilter::ColorMatrixFilter() : m_(IDENTITY) {}
ColorMatrixFilter::ColorMatrixFilter(const Matrix20& m) : m_(m) {}

void ColorMatrixFilter::setMatrix(const Matrix20& m) {
    m_ = m;
    changed();
}

void ColorMatrixFilter::reset() {
    setMatrix(IDENTITY);
}

void ColorMatrixFilter::concat(const Matrix20& n) {
    // The new matrix applies after the current one.
    Matrix20 out{};
    // This is the product n * m_, with the old offsets passing through n before n's own are added.
    // Brightness 0.1 followed by contrast 1 gives an offset of 2 * 25.5 - 128 = -77; the other
    // order gives -102.5.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            double v = col == 4 ? n[row * 5 + 4] : 0;
            for (int k = 0; k < 4; ++k) v += n[row * 5 + k] * m_[k * 5 + col];
            out[row * 5 + col] = v;
        }
    }
    setMatrix(out);
}

void ColorMatrixFilter::adjustSaturation(double s) {
    // At s = -1 every colour row is the luma weights, so pure red turns into 76, 76, 76; at s = 0
    // inv is 0 and the identity is left.
    double sat = s + 1, inv = 1 - sat;
    double r = inv * LUMA_R, g = inv * LUMA_G, b = inv * LUMA_B;
    concat({r + sat, g, b, 0, 0, r, g + sat, b, 0, 0, r, g, b + sat, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustBrightness(double v) {
    double o = v * 255;
    concat({1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustContrast(double c) {
    // The offset keeps 128 fixed while other values move away from it or towards it: at c = 1, 100
    // becomes 200 - 128 = 72.
    double s = c + 1, o = 128 * (1 - s);
    concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::tint(uint32_t rgb, double amount) {
    double r = ((rgb >> 16) & 255) / 255.0 * amount, g = ((rgb >> 8) & 255) / 255.0 * amount,
           b = (rgb & 255) / 255.0 * amount, q = 1 - amount;
    concat({q + r * LUMA_R,
            r * LUMA_G,
            r * LUMA_B,
            0,
            0,
            g * LUMA_R,
            q + g * LUMA_G,
            g * LUMA_B,
            0,
            0,
            b * LUMA_R,
            b * LUMA_G,
            q + b * LUMA_B,
            0,
            0,
            0,
            0,
            0,
            1,
            0});
}

void ColorMatrixFilter::process(SDL_Surface* s) {
    const Matrix20& m = m_;
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = row + x * 4;
            // Clear pixels are left as they are unless the alpha row has a positive offset.
            if (p[3] == 0 && m[19] <= 0) continue;
            // Every output channel needs all four old ones, so they are read before the first is
            // overwritten.
            double r = p[0], g = p[1], b = p[2], a = p[3];
            for (int k = 0; k < 4; ++k)
                p[k] = clampByte(m[k * 5] * r + m[k * 5 + 1] * g + m[k * 5 + 2] * b +
                                 m[k * 5 + 3] * a + m[k * 5 + 4]);
        }
    }
}

// ---- glow ----

GlowFilter::GlowFilter(uint32_t color, double strength, double blur, int quality)
    : color_(color), strength_(strength), blur_(blur), quality_(std::clamp(quality, 1, 3)) {
    // Each pass spreads the silhouette by one radius, so blur 4 at quality 2 needs 8 points of
    // room.
    setPadding(std::ceil(blur_ * quality_));
}

void GlowFilter::setBlur(double b) {
    blur_ = std::max(0.0, b);
    // setPadding also raises the revision, which is why changed() is not called here.
    setPadding(std::ceil(blur_ * quality_));
}

void GlowFilter::process(SDL_Surface* s) {
    const int w = s->w, h = s->h;
    std::vector<float> alpha(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) alpha[size_t(y) * w + x] = row[x * 4 + 3] / 255.0f;
    }
    const int r = std::max(1, int(std::lround(blur_)));
    std::vector<float> tmp;
    for (int pass = 0; pass < std::clamp(quality_, 1, 3); ++pass) {
        // Blurring rows and then columns gives a square blur at the cost of two line blurs; the
        // stride of w steps down a column.
        for (int y = 0; y < h; ++y) boxBlurLine(&alpha[size_t(y) * w], w, 1, r, tmp);
        for (int x = 0; x < w; ++x) boxBlurLine(&alpha[x], h, w, r, tmp);
    }
    const double cr = (color_ >> 16) & 255, cg = (color_ >> 8) & 255, cb = color_ & 255;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + x * 4;
            double sa = p[3] / 255.0;
            // The glow fills only what the object leaves uncovered: with sa 0.5 and a blurred
            // alpha of 0.8 at strength 1, ga is 0.4 and oa 0.9.
            double ga = std::min(1.0, alpha[size_t(y) * w + x] * strength_) * (1 - sa);
            double oa = sa + ga;
            // Also keeps the divisions by oa below from dividing by zero.
            if (oa <= 0) continue;
            // The object over its glow.
            p[0] = clampByte((p[0] * sa + cr * ga) / oa);
            p[1] = clampByte((p[1] * sa + cg * ga) / oa);
            p[2] = clampByte((p[2] * sa + cb * ga) / oa);
            p[3] = clampByte(oa * 255);
        }
    }
}

// ---- shine ----

ShineFilter::ShineFilter(double r, double g, double b) : r_(r), g_(g), b_(b) {}

void ShineFilter::setTint(double r, double g, double b) {
    r_ = r;
    g_ = g;
    b_ = b;
    changed();
}

void ShineFilter::process(SDL_Surface* s) {
    // The lower limit keeps the division by half valid for a band of zero width.
    const double half = std::max(1e-3, band_ / 2);
    // position 0 parks the band just past the far corner, -2 just before the
    // near one.
    const double centre = 1 + half + position_ * (1 + 2 * half) / 2;
    const double light[3] = {255 * intensity_ * r_, 255 * intensity_ * g_, 255 * intensity_ * b_};
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = row + x * 4;
            if (p[3] == 0) continue;
            // t runs along the diagonal from about 0 at the top left to about 1 at the bottom
            // right. With a band of 0.25, centre is 1.125 at position 0, 0.5 at -1 and -0.125 at
            // -2.
            double t = ((x + 0.5) / s->w + (y + 0.5) / s->h) / 2;
            // The light is full at the centre and falls evenly to nothing at half a band's
            // distance.
            double f = 1 - std::abs(t - centre) / half;
            if (f <= 0) continue;
            for (int k = 0; k < 3; ++k) p[k] = clampByte(p[k] + light[k] * f);
        }
    }
}

}  // namespace zu
