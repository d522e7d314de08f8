#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zu {

// The desktop's stand-in for the system delivering links to the app. A link
// that comes before anyone listens is kept until someone does; once the
// listener has gone, links are not received any more.
class DynamicLinks {
  public:
    using Listener = std::function<void(const std::string& link)>;

    virtual ~DynamicLinks() = default;
    virtual void initialize() {}
    // A pending link is delivered at once.
    void setListener(Listener listener);
    void clearListener() { listener_ = nullptr; }
    void deliver(const std::string& link);
    virtual void invite(const std::string& title, const std::string& message,
                        const std::string& deepLink);

  private:
    Listener listener_;
    std::optional<std::string> pending_;
    bool everListened_ = false;
};

}  // namespace zu
