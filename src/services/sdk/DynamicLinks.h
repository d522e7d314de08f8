#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zu {

// The desktop's stand-in for the system delivering links to the app. A link
// arrives as a main-thread task, between frames, as the system's event would.
// A link that comes before anyone listens is kept until someone does; once
// the listener has gone, links are not received any more.
class DynamicLinks : public std::enable_shared_from_this<DynamicLinks> {
  public:
    using Listener = std::function<void(const std::string& link)>;

    virtual ~DynamicLinks() = default;
    virtual void initialize() {}
    void setListener(Listener listener);
    void clearListener() { listener_ = nullptr; }
    void deliver(const std::string& link);
    virtual void invite(const std::string& title, const std::string& message,
                        const std::string& deepLink);

  private:
    void arrive(const std::string& link);
    void post(const std::string& link);

    Listener listener_;
    std::optional<std::string> pending_;
    bool everListened_ = false;
};

}  // namespace zu
