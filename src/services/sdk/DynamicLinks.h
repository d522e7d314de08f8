#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zu {

// The desktop's stand-in for the system delivering links and invitations to
// the app. Each arrives as a main-thread task, between frames, as the
// system's event would. A link (or a received invitation) that comes before
// anyone listens is kept until someone does; once its listener has gone,
// they are not received any more.
//
// Invitations sent from the app are answered here as the invitation
// service would answer them: `inviteAnswer` says how ("sent", "cancelled"
// or "failed").
class DynamicLinks : public std::enable_shared_from_this<DynamicLinks> {
  public:
    using Listener = std::function<void(const std::string& text)>;

    // How an invitation the app sent ended: sent (with the ids of the
    // invitations made), cancelled by the player, or failed (with why).
    struct InviteOutcome {
        enum class Kind { Sent, Cancelled, Failed };
        Kind kind;
        std::vector<std::string> ids;
        std::string error;
    };
    using InviteListener = std::function<void(const InviteOutcome& outcome)>;

    virtual ~DynamicLinks() = default;
    virtual void initialize() {}

    // Received links.
    void setListener(Listener listener) { listen(&DynamicLinks::links_, std::move(listener)); }
    void clearListener() { links_.listener = nullptr; }
    void deliver(const std::string& link) { post(&DynamicLinks::links_, link); }

    // Received invitations, by invitation id.
    void setInvitationListener(Listener listener) {
        listen(&DynamicLinks::invitations_, std::move(listener));
    }
    void clearInvitationListener() { invitations_.listener = nullptr; }
    void deliverInvitation(const std::string& id) { post(&DynamicLinks::invitations_, id); }

    // Outcomes of the invitations the app sends.
    void setInviteListener(InviteListener listener) { inviteListener_ = std::move(listener); }
    virtual void invite(const std::string& title, const std::string& message,
                        const std::string& deepLink);

    std::string inviteAnswer = "sent";
    // What invite() was asked to send, oldest first.
    struct Invitation {
        std::string title, message, deepLink;
    };
    std::vector<Invitation> sent;

  private:
    struct Inbox {
        Listener listener;
        std::optional<std::string> pending;
        bool everListened = false;
    };

    void listen(Inbox DynamicLinks::*inbox, Listener listener);
    void post(Inbox DynamicLinks::*inbox, const std::string& text);
    static void arrive(Inbox& inbox, const std::string& text);

    Inbox links_;
    Inbox invitations_;
    InviteListener inviteListener_;
};

}  // namespace zu
