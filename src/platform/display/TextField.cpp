/*
 * Lays out a string with a bitmap font and draws it as quads in a private MeshBatch. Setters store
 * a value and mark the field dirty; update() then does the layout once, when a size, the glyphs, a
 * hit test or a draw needs it. The layout, the batch and a self-sizing box are current only after
 * update().
 */
#include "platform/display/TextField.h"

#include <set>

#include "base/core/Debug.h"

namespace zu {

TextField::TextField(double width, double height, std::string text, TextFormat format)
    : text_(std::move(text)),
      format_(std::move(format)),
      width_(width),
      height_(height),
      batch_(MeshBatch::create()) {
    touchable_ = false;
}

void TextField::invalidate() {
    dirty_ = true;
    changed();
}

void TextField::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    invalidate();
}

void TextField::setFormat(TextFormat f) {
    // Formats are not compared, so each call costs a new layout, unlike setText with the same
    // text.
    format_ = std::move(f);
    invalidate();
}

void TextField::setAutoSize(bool on) {
    autoSize_ = on;
    invalidate();
}

void TextField::setAutoScale(bool on) {
    autoScale_ = on;
    invalidate();
}

void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    invalidate();
}

void TextField::setBoxSize(double width, double height) {
    // On a self-sizing field the next successful layout overwrites these.
    width_ = width;
    height_ = height;
    invalidate();
}

double TextField::boxWidth() {
    update();
    return width_;
}

double TextField::boxHeight() {
    update();
    return height_;
}

Rectangle TextField::textBounds() {
    update();
    return layout_.bounds;
}

double TextField::appliedSize() {
    update();
    return layout_.size;
}

int TextField::numLines() {
    update();
    return layout_.lines;
}

MeshBatch& TextField::glyphs() {
    update();
    return *batch_;
}

void TextField::update() {
    if (!dirty_) return;
    // Cleared before the font lookup, so a missing font is not looked up again until a setter
    // marks the field dirty.
    dirty_ = false;
    batch_->clear();
    layout_ = {};
    BitmapFontPtr font = BitmapFont::get(format_.font);
    if (!font) {
        // Once per name: a missing font would otherwise log every frame.
        static std::set<std::string> reported;
        if (reported.insert(format_.font).second)
            Debug::log("ERROR: TextField: no bitmap font named \"" + format_.font + "\"");
        // A self-sizing box with nothing to measure collapses to zero; a fixed box keeps its size.
        if (autoSize_) width_ = height_ = 0;
        return;
    }
    TextLayoutOptions o;
    o.size = format_.size;
    o.hAlign = format_.hAlign;
    o.vAlign = format_.vAlign;
    o.letterSpacing = format_.letterSpacing;
    o.leading = format_.leading;
    // The width and height options are left at their defaults here, so the box from the previous
    // text does not limit the new one.
    if (autoSize_) {
        o.wordWrap = false;
        o.autoScale = false;
    } else {
        o.width = width_;
        o.height = height_;
        o.wordWrap = wordWrap_;
        o.autoScale = autoScale_;
    }
    layout_ = font->layout(text_, o);
    if (autoSize_) {
        width_ = layout_.width;
        height_ = layout_.height;
    }
    // A 20 by 30 glyph texture at scale 0.5 becomes a 10 by 15 quad.
    for (const CharLocation& c : layout_.chars)
        batch_->addQuad(c.texture, c.x, c.y, c.texture->width() * c.scale,
                        c.texture->height() * c.scale, format_.color);
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) {
    update();
    Rectangle box{0, 0, width_, height_};
    if (targetSpace == this) return box;
    return getTransformationMatrix(targetSpace).transformRect(box);
}

DisplayObject* TextField::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    // Runs after the flags are checked, so untouchable text is not laid out just for a hit test.
    update();
    return Rectangle{0, 0, width_, height_}.contains(local.x, local.y) ? this : nullptr;
}

void TextField::render(Painter& painter) {
    update();
    batch_->render(painter);
}

}  // namespace zu
