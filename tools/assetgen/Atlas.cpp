#include "Atlas.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace assetgen {

namespace {

struct Rect {
    int x, y, w, h;
};

bool contains(const Rect& a, const Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

class MaxRects {
  public:
    MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

    bool insert(int w, int h, Rect& placed) {
        int bestShort = INT_MAX, bestLong = INT_MAX;
        bool found = false;
        for (const Rect& f : free_) {
            if (f.w < w || f.h < h) continue;
            int leftW = f.w - w, leftH = f.h - h;
            int s = std::min(leftW, leftH), l = std::max(leftW, leftH);
            if (s < bestShort || (s == bestShort && l < bestLong)) {
                bestShort = s;
                bestLong = l;
                placed = {f.x, f.y, w, h};
                found = true;
            }
        }
        if (!found) return false;
        split(placed);
        return true;
    }

  private:
    void split(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : free_) {
            if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h ||
                used.y + used.h <= f.y) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w)
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h)
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        free_.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool redundant = false;
            for (size_t j = 0; j < next.size() && !redundant; ++j)
                if (i != j && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i))
                    redundant = true;
            if (!redundant) free_.push_back(next[i]);
        }
    }

    std::vector<Rect> free_;
};

// Repeats the outermost pixels of the frame at (x, y) outwards by n pixels.
void extrudeEdges(Image& page, int x, int y, int w, int h, int n) {
    for (int row = y; row < y + h; ++row)
        for (int k = 1; k <= n; ++k) {
            std::copy_n(page.at(x, row), 4, page.at(x - k, row));
            std::copy_n(page.at(x + w - 1, row), 4, page.at(x + w - 1 + k, row));
        }
    for (int k = 1; k <= n; ++k) {
        std::copy_n(page.at(x - n, y), size_t(w + 2 * n) * 4, page.at(x - n, y - k));
        std::copy_n(page.at(x - n, y + h - 1), size_t(w + 2 * n) * 4,
                    page.at(x - n, y + h - 1 + k));
    }
}

}  // namespace

std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool packAtlas(std::vector<Frame>& frames, const AtlasOptions& options, Image& page) {
    const int rim = options.extrude;
    const int cell = 2 * rim + options.padding;
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Big frames first; name as a tie-break keeps the layout reproducible.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Image &ia = frames[a].image, &ib = frames[b].image;
        int ma = std::max(ia.width, ia.height), mb = std::max(ib.width, ib.height);
        if (ma != mb) return ma > mb;
        if (ia.width * ia.height != ib.width * ib.height)
            return ia.width * ia.height > ib.width * ib.height;
        return frames[a].name < frames[b].name;
    });
    long area = 0;
    for (const Frame& f : frames) area += long(f.image.width + cell) * (f.image.height + cell);

    for (int w = 64, h = 64; w <= options.maxSize && h <= options.maxSize;) {
        if (long(w) * h >= area) {
            // The page keeps a padding margin at its own edges too.
            MaxRects packer(w - options.padding, h - options.padding);
            bool fits = true;
            for (size_t i : order) {
                Rect r{0, 0, 0, 0};
                if (!packer.insert(frames[i].image.width + cell, frames[i].image.height + cell,
                                   r)) {
                    fits = false;
                    break;
                }
                frames[i].x = r.x + options.padding + rim;
                frames[i].y = r.y + options.padding + rim;
            }
            if (fits) {
                page = Image(w, h);
                for (const Frame& f : frames) {
                    page.blit(f.image, f.x, f.y);
                    if (rim > 0) extrudeEdges(page, f.x, f.y, f.image.width, f.image.height, rim);
                }
                return true;
            }
        }
        if (w <= h)
            w *= 2;
        else
            h *= 2;
    }
    return false;
}

std::string atlasXml(const std::vector<Frame>& frames, const std::string& imagePath) {
    std::vector<const Frame*> sorted;
    for (const Frame& f : frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(),
              [](const Frame* a, const Frame* b) { return a->name < b->name; });
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << escapeXml(imagePath) << "\">\n";
    for (const Frame* f : sorted) {
        xml << "  <SubTexture name=\"" << escapeXml(f->name) << "\" x=\"" << f->x << "\" y=\""
            << f->y << "\" width=\"" << f->image.width << "\" height=\"" << f->image.height << "\"";
        if (f->pivot)
            xml << " pivotX=\"" << f->pivot->first << "\" pivotY=\"" << f->pivot->second << "\"";
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    return xml.str();
}

}  // namespace assetgen
