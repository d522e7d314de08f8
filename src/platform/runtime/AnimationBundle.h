#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/core/Value.h"
#include "base/time/Juggler.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/render/TextureAtlas.h"

namespace zu {

// Packaged vector animations: a zip file (libzip) holding
//
//   manifest.json         {"format": 1, "atlas": "atlas.xml",
//                          "timelines": ["Tutorial_1", ...]}
//   atlas.xml, atlas.png  one texture atlas (<TextureAtlas imagePath="atlas.png">
//                          <SubTexture name x y width height .../>) with
//                          every picture the timelines use
//   timelines/<name>.json one clip each:
//     {"name": "Tutorial_1", "fps": 40, "width": 800, "height": 600,
//      "frames": [                      one entry per frame, in order
//        {"parts": [                    drawn in this order, bottom first
//           {"part": "hand",            stays the same object across frames
//            "texture": "hand_open",    a frame of the atlas
//            "x": 0, "y": 0,            position of the pivot in the clip
//            "pivotX": 0, "pivotY": 0,  in the texture's points
//            "scaleX": 1, "scaleY": 1,
//            "rotation": 0,             radians
//            "alpha": 1}]}]}
//   Every field but "part" and "texture" is optional (defaults as shown).
//   A part missing from a frame is hidden in that frame.
//
// AnimationBundle::write makes such a file; the asset tool bundles with it.
class AnimationClip;
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

class AnimationBundle : public Object {
  public:
    using Loaded =
        std::function<void(std::shared_ptr<AnimationBundle> bundle, const std::string& error)>;

    // Reads the bundle in a later frame (through the main-thread task queue)
    // and calls back with it, or with null and the reason; never both, never
    // neither. A relative path is taken from the asset store's default root.
    // The path may name the zip file itself, the file without ".zip", or a
    // folder holding one zip.
    static void load(const std::string& path, Loaded done);
    // The same at once; null with the reason in *error.
    static std::shared_ptr<AnimationBundle> loadNow(const std::string& path, std::string* error);

    struct Contents {
        std::string atlasPng;  // the PNG file's bytes
        std::string atlasXml;  // its descriptor; imagePath "atlas.png"
        std::vector<std::pair<std::string, Value>> timelines;  // name, timeline record
    };
    // Writes a bundle; false (logged) when the file cannot be written.
    static bool write(const std::string& zipPath, const Contents& contents);

    std::string className() const override { return "AnimationBundle"; }
    std::vector<std::string> timelineNames() const;
    bool hasTimeline(const std::string& name) const { return timelines_.count(name) > 0; }
    // A new clip of the timeline, or null for an unknown name.
    AnimationClipPtr createClip(const std::string& timeline) const;
    const TextureAtlasPtr& atlas() const { return atlas_; }
    // Drops the atlas and timelines; clips made before keep what they use.
    void dispose();
    bool isDisposed() const { return disposed_; }

    struct Part {
        std::string part, texture;
        double x = 0, y = 0, pivotX = 0, pivotY = 0, scaleX = 1, scaleY = 1, rotation = 0,
               alpha = 1;
    };
    struct Timeline {
        std::string name;
        double fps = 40;
        std::vector<std::vector<Part>> frames;
    };

  private:
    TextureAtlasPtr atlas_;
    std::map<std::string, std::shared_ptr<const Timeline>> timelines_;
    bool disposed_ = false;
};

using AnimationBundlePtr = std::shared_ptr<AnimationBundle>;

// One timeline of a bundle as a sprite of images. It moves when a clock
// advances it; play() puts it on a clock, which holds it only weakly.
class AnimationClip : public Sprite, public Animatable {
  public:
    AnimationClip(std::shared_ptr<const AnimationBundle::Timeline> timeline, TextureAtlasPtr atlas);
    std::string className() const override { return "AnimationClip"; }

    // Starts on the clock (the tween library's ticker when none is given).
    void play(Juggler* clock = nullptr);
    void stop();
    bool isPlaying() const { return playing_; }
    void setFps(double fps) { fps_ = fps > 0 ? fps : fps_; }
    double fps() const { return fps_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    int numFrames() const { return static_cast<int>(timeline_->frames.size()); }
    int currentFrame() const { return frame_; }
    void gotoFrame(int frame);
    // Called when a clip that does not loop has shown its last frame.
    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    void advanceTime(double seconds) override;
    void dispose() override;

  private:
    void show(int frame);

    std::shared_ptr<const AnimationBundle::Timeline> timeline_;
    TextureAtlasPtr atlas_;
    std::map<std::string, ImagePtr> parts_;
    double fps_;
    double time_ = 0;
    int frame_ = -1;
    bool playing_ = false, loop_ = true;
    std::function<void()> onComplete_;
    std::shared_ptr<Animatable> ticket_;  // what the clock holds
    Juggler* clock_ = nullptr;
};

}  // namespace zu
