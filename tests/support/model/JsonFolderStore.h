#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/core/Value.h"
#include "model/core/SceneAssets.h"

namespace zu::test {

// A scene asset store that holds only data files: every .json file of the
// queued folders becomes an object named by its file stem, as the game's
// store names them. A file that is not valid JSON is left out, with the
// game store's log line, so the scene finds no object of that name.
class JsonFolderStore : public ISceneAssetStore {
  public:
    void enqueue(const std::string& folder) override { queued_.push_back(folder); }
    void loadQueue(std::function<void(double ratio)> onProgress) override;

    std::vector<std::string> names(Kind kind) const override;
    void share(Kind, const std::string&, const ISceneAssetStore&) override {}
    void remove(Kind kind, const std::string& name) override;
    void purge() override { objects_.clear(); }
    Value getObject(const std::string& name) const override;

  private:
    std::vector<std::string> queued_;
    std::map<std::string, Value> objects_;
};

}  // namespace zu::test
