#pragma once

#include <array>

#include "platform/render/FragmentFilter.h"

namespace zu {

// A 4x5 colour matrix over straight RGBA (rows r, g, b, a; columns r, g, b,
// a, offset with offsets in 0..255).
class ColorMatrixFilter : public FragmentFilter {
  public:
    using Matrix20 = std::array<double, 20>;
    ColorMatrixFilter();
    explicit ColorMatrixFilter(const Matrix20& m);
    std::string className() const override { return "ColorMatrixFilter"; }

    const Matrix20& matrix() const { return m_; }
    void setMatrix(const Matrix20& m);
    void reset();
    // Each adjustment multiplies onto the current matrix.
    // -1 is fully grey, 0 unchanged, positive more vivid.
    void adjustSaturation(double s);
    // -1..1, added to each channel as a share of 255.
    void adjustBrightness(double b);
    // -1..1.
    void adjustContrast(double c);
    // Tints towards an rgb colour by amount 0..1.
    void tint(uint32_t rgb, double amount = 1);
    void concat(const Matrix20& m);

  protected:
    void process(SDL_Surface* s) override;

  private:
    Matrix20 m_;
};

// A blurred, coloured copy of the object's silhouette under it.
class GlowFilter : public FragmentFilter {
  public:
    // blur is the radius in points; quality is the number of box passes (1..3).
    explicit GlowFilter(uint32_t color = 0xFFFF00, double strength = 1, double blur = 4,
                        int quality = 2);
    std::string className() const override { return "GlowFilter"; }

    uint32_t color() const { return color_; }
    void setColor(uint32_t c) {
        color_ = c;
        changed();
    }
    double strength() const { return strength_; }
    void setStrength(double s) {
        strength_ = s;
        changed();
    }
    double blur() const { return blur_; }
    void setBlur(double b);
    int quality() const { return quality_; }
    void setQuality(int q) {
        quality_ = q;
        changed();
    }

  protected:
    void process(SDL_Surface* s) override;

  private:
    uint32_t color_;
    double strength_, blur_;
    int quality_;
};

// A bright diagonal band swept across the object. position moves the band:
// 0 leaves it just past the bottom-right corner, -2 just before the top-left
// one, so tweening 0 -> -2 sweeps it across once. intensity scales how much
// light it adds; the tint colours that light.
class ShineFilter : public FragmentFilter {
  public:
    ShineFilter(double r = 1, double g = 1, double b = 1);
    std::string className() const override { return "ShineFilter"; }

    double position() const { return position_; }
    void setPosition(double p) {
        position_ = p;
        changed();
    }
    double intensity() const { return intensity_; }
    void setIntensity(double i) {
        intensity_ = i;
        changed();
    }
    void setTint(double r, double g, double b);
    double tintR() const { return r_; }
    double tintG() const { return g_; }
    double tintB() const { return b_; }
    // The band's width as a share of the object's diagonal.
    double bandWidth() const { return band_; }
    void setBandWidth(double w) {
        band_ = w;
        changed();
    }

  protected:
    void process(SDL_Surface* s) override;

  private:
    double position_ = 0, intensity_ = 1, r_, g_, b_, band_ = 0.25;
};

}  // namespace zu
