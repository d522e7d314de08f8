/*
 * Carries links and invitations to their listeners through main-thread tasks, and answers sent
 * invitations. A pointer to member picks the inbox, and the listener is looked up when the task
 * runs, not when it is posted. The tasks hold a weak reference, so the object must be owned by a
 * shared_ptr for them to reach it.
 */
#include "services/sdk/DynamicLinks.h"

#include "base/time/TaskQueue.h"

namespace zu {

void DynamicLinks::listen(Inbox DynamicLinks::*inbox, Listener listener) {
    Inbox& in = this->*inbox;
    in.listener = std::move(listener);
    if (!in.listener) return;
    in.everListened = true;
    if (in.pending) {
        // Posted, not called, so the listener does not run inside listen(); if it is cleared
        // before the task runs, the text is dropped.
        post(inbox, *in.pending);
        in.pending.reset();
    }
}

void DynamicLinks::post(Inbox DynamicLinks::*inbox, const std::string& text) {
    TaskQueue::main().post([self = weak_from_this(), inbox, text] {
        if (auto me = self.lock()) arrive(me.get()->*inbox, text);
    });
}

void DynamicLinks::arrive(Inbox& inbox, const std::string& text) {
    if (inbox.listener) {
        Listener l = inbox.listener;  // the listener may clear itself
        l(text);
    } else if (!inbox.pending && !inbox.everListened) {
        // The app was opened by this link; it waits for the first listener.
        inbox.pending = text;
    }
}

void DynamicLinks::invite(const std::string& title, const std::string& message,
                          const std::string& deepLink) {
    sent.push_back({title, message, deepLink});
    InviteOutcome outcome{InviteOutcome::Kind::Sent, {}, ""};
    if (inviteAnswer == "cancelled") {
        outcome.kind = InviteOutcome::Kind::Cancelled;
    } else if (inviteAnswer == "failed") {
        outcome.kind = InviteOutcome::Kind::Failed;
        outcome.error = "the invitation service refused it";
    } else {
        // The number counts cancelled and failed invitations too: a first success after two
        // cancellations gives "invitation-3".
        outcome.ids.push_back("invitation-" + std::to_string(sent.size()));
    }
    TaskQueue::main().post([self = weak_from_this(), outcome] {
        auto me = self.lock();
        if (me && me->inviteListener_) {
            InviteListener l = me->inviteListener_;
            l(outcome);
        }
    });
}

}  // namespace zu
