#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zu {

class DynamicLinks;

// Links opened outside the app. The first handler given to getInstance
// receives the first link of the run; later handlers and links are ignored.
// Invitations are only logged: how the ones sent from the app ended, and the
// first one the app receives.
class ZuFirebaseLinks : public std::enable_shared_from_this<ZuFirebaseLinks> {
  public:
    using Handler = std::function<void(const std::string& link)>;

    static std::shared_ptr<ZuFirebaseLinks> getInstance(Handler handler);
    static void destroyInstance();

    // The desktop's stand-in for the system handing a link to the app: the
    // start-up code calls it with the --link argument. A link that arrives
    // before the instance exists waits for it.
    static void openLink(const std::string& link);

    // Sends an invitation through the invitation service; how it ended (sent,
    // cancelled, failed) comes back later and goes to the log.
    void invite(const std::string& title, const std::string& message, const std::string& deepLink);

    explicit ZuFirebaseLinks(Handler handler);
    void start();

  private:
    void onLink(const std::string& link);
    void onInvitationReceived(const std::string& id);

    Handler handler_;
    std::shared_ptr<DynamicLinks> sdk_;
};

}  // namespace zu
