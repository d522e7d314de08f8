#pragma once

#include "platform/display/BitmapFont.h"
#include "platform/display/MeshBatch.h"

namespace zu {

struct TextFormat {
    std::string font = "Segoe";
    double size = 45;
    uint32_t color = 0xFFFFFF;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool bold = false;  // bitmap fonts bake their weight in; kept for callers
    double letterSpacing = 0;
    double leading = 0;
};

// Text in a box, drawn with a registered bitmap font.
//
// Self-sizing (setAutoSize(true)): no wrapping (line breaks still break), and
// the box follows the text. Otherwise the box is fixed and words wrap within
// its width; with autoScale the size is lowered until the text fits, never
// raised above the format's size.
class TextField : public DisplayObject {
  public:
    TextField(double width, double height, std::string text = "", TextFormat format = {});
    std::string className() const override { return "TextField"; }
    static std::shared_ptr<TextField> create(double width, double height, std::string text = "",
                                             TextFormat format = {}) {
        return std::make_shared<TextField>(width, height, std::move(text), std::move(format));
    }

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat f);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool batchable() const { return batchable_; }
    void setBatchable(bool b) { batchable_ = b; }

    // The box, in local points.
    double boxWidth();
    double boxHeight();
    void setBoxSize(double width, double height);
    // The glyphs' bounds in local points.
    Rectangle textBounds();
    // The size the text is drawn at (below the format's when shrunk).
    double appliedSize();
    int numLines();

    // The glyph meshes, for snapshots into other batches.
    MeshBatch& glyphs();

    Rectangle getBounds(const DisplayObject* targetSpace) override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;

  private:
    void invalidate();
    void update();

    std::string text_;
    TextFormat format_;
    double width_, height_;
    bool autoSize_ = false, autoScale_ = false, wordWrap_ = true, batchable_ = false;
    bool dirty_ = true;
    std::shared_ptr<MeshBatch> batch_;
    TextLayout layout_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace zu
