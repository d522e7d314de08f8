/*
 * Walks the shown objects of a stage and describes each layout fault in words: text without a font
 * or glyph, text off the stage, popup text too near the panel's sides, and buttons outside the
 * panel. pictureFaults makes the main walk and hands popups to checkPopup, which walks the panel
 * again under its own rules, so one text can be reported by both. Bounds are compared in stage
 * coordinates, whatever the nesting. looksRight turns the list into a test result.
 */
#include "support/view/PictureCheck.h"

#include <sstream>

#include "platform/display/BitmapFont.h"
#include "platform/display/TextField.h"
#include "view/popups/UIPopup.h"
#include "view/widgets/UIButtonBase.h"

namespace zu::test {

namespace {

// The panels' art draws its inner border this far in from its sides; a
// text that comes closer to it than the clearance looks squeezed against it.
constexpr double ART_INNER_BORDER = 46;
constexpr double CLEARANCE = 30;
// Layout rounds to whole units.
constexpr double SLACK = 1;

// Looks at the object's own flags only. forShown stops at a hidden object, which is how children
// of a hidden parent are left out.
bool shown(const DisplayObject& object) {
    return object.visible() && object.alpha() > 0;
}

// Calls fn for every shown object under root, root included.
template <class Fn>
void forShown(DisplayObject& root, Fn&& fn) {
    if (!shown(root)) return;
    fn(root);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&root))
        for (int i = 0; i < container->numChildren(); ++i) forShown(*container->getChildAt(i), fn);
}

bool inside(const Rectangle& inner, const Rectangle& outer) {
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.right() <= outer.right() + SLACK && inner.bottom() <= outer.bottom() + SLACK;
}

std::string str(const Rectangle& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \n\t") == std::string::npos;
}

// The glyphs' bounds in the space given (null: the stage).
Rectangle glyphBounds(TextField& field, const DisplayObject* space) {
    return field.getTransformationMatrix(space).transformRect(field.textBounds());
}

void checkGlyphs(TextField& field, std::vector<std::string>& faults) {
    const std::string& text = field.text();
    if (blank(text)) return;
    const std::string name = "\"" + text + "\" in \"" + field.format().font + "\"";
    auto font = BitmapFont::get(field.format().font);
    if (!font) {
        faults.push_back(name + ": no such font");
        return;
    }
    for (int code : BitmapFont::codePoints(text)) {
        // White space needs no glyph. The first missing character ends the check, so a text in the
        // wrong font gives one fault, not one for each letter.
        if (code == ' ' || code == '\n' || code == '\t' || font->hasChar(code)) continue;
        faults.push_back(name + ": no glyph for code " + std::to_string(code));
        return;
    }
    if (field.textBounds().width <= 0) faults.push_back(name + ": drew nothing");
}

void checkPopup(UIPopup& popup, std::vector<std::string>& faults) {
    const UIObjectPtr& panel = popup.panel();
    if (!panel || !shown(*panel)) return;
    const Rectangle art = panel->baseContainer()->getBounds(nullptr);
    // Art sizes are in the panel's own units, so they are scaled to the stage. At scale 1 the
    // border is 46 + 30 = 76: art 600 wide at x 100 leaves a well from 176 to 624. Only the sides
    // are narrowed; top and bottom stay those of the art.
    const double border = (ART_INNER_BORDER + CLEARANCE) * panel->scaleX();
    const Rectangle well{art.x + border, art.y, art.width - 2 * border, art.height};
    const std::string in = " of popup \"" + popup.name() + "\" " + str(art);
    forShown(*panel, [&](DisplayObject& object) {
        if (auto* field = dynamic_cast<TextField*>(&object); field && !blank(field->text())) {
            const Rectangle glyphs = glyphBounds(*field, nullptr);
            if (!inside(glyphs, well))
                faults.push_back("text \"" + field->text() + "\" " + str(glyphs) +
                                 " touches the inner border" + in);
        } else if (auto* button = dynamic_cast<UIButtonBase*>(&object)) {
            // Buttons may overlap the drawn border, so they are held to the whole art and not to
            // the well.
            const Rectangle bounds = button->getBounds(nullptr);
            if (!inside(bounds, art))
                faults.push_back("button \"" + button->name() + "\" " + str(bounds) + " leaves" +
                                 in);
        }
    });
}

}  // namespace

std::vector<std::string> pictureFaults(Stage& stage) {
    std::vector<std::string> faults;
    const Rectangle area{0, 0, stage.stageWidth(), stage.stageHeight()};
    forShown(stage, [&](DisplayObject& object) {
        if (auto* field = dynamic_cast<TextField*>(&object)) {
            checkGlyphs(*field, faults);
            // Text without width has no useful bounds to compare, and checkGlyphs has already
            // dealt with it.
            if (!blank(field->text()) && field->textBounds().width > 0) {
                const Rectangle glyphs = glyphBounds(*field, nullptr);
                if (!inside(glyphs, area))
                    faults.push_back("text \"" + field->text() + "\" " + str(glyphs) +
                                     " leaves the stage");
            }
        } else if (auto* popup = dynamic_cast<UIPopup*>(&object)) {
            checkPopup(*popup, faults);
        }
    });
    return faults;
}

::testing::AssertionResult looksRight(Stage& stage) {
    std::vector<std::string> faults = pictureFaults(stage);
    if (faults.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& fault : faults) failure << "\n  " << fault;
    return failure;
}

}  // namespace zu::test
