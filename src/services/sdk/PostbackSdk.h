#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zu {

// One GET with query variables to the acquisition partner; the reply text
// comes back later, and nothing comes back on a failure.
class PostbackSdk {
  public:
    using Query = std::vector<std::pair<std::string, std::string>>;
    virtual ~PostbackSdk() = default;
    virtual void get(const std::string& url, const Query& query,
                     std::function<void(const std::string& reply)> onReply) = 0;
};

}  // namespace zu
