/*
 * Shows an alert and delivers the index of the chosen button. show records the alert, then takes
 * the scripted answer if there is one, the last button when headless, or else the user's choice
 * from a message box that blocks until it is closed. In each case the answer goes through the main
 * task queue, so the callback does not run inside show. The script and the history are
 * process-wide and stay until they are changed or cleared.
 */
#include "platform/runtime/NativeAlert.h"

#include <SDL.h>

#include "base/core/Debug.h"
#include "base/time/TaskQueue.h"
#include "platform/runtime/Device.h"
#include "platform/sdl/Application.h"

namespace zu {

namespace {

std::optional<int>& scripted() {
    static std::optional<int> answer;
    return answer;
}

std::vector<NativeAlert::Shown>& shown() {
    static std::vector<NativeAlert::Shown> h;
    return h;
}

// Button ids are indexes into buttons, whose strings must outlive the box because SDL gets bare
// pointers to them. Return presses the last button, which is also the answer when the box cannot
// be shown. Closing the box without a choice leaves -1.
int askUser(const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i)
        data.push_back({0, static_cast<int>(i), buttons[i].c_str()});
    if (!data.empty()) data.back().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                           Application::current() ? Application::current()->window() : nullptr,
                           title.c_str(),
                           message.c_str(),
                           static_cast<int>(data.size()),
                           data.data(),
                           nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        Debug::log(std::string("Alert could not be shown: ") + SDL_GetError());
        return static_cast<int>(buttons.size()) - 1;
    }
    return pressed;
}

}  // namespace

void NativeAlert::show(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons, Answer answer) {
    shown().push_back({title, message, buttons});
    // Without buttons this is -1, which a headless alert then passes on as its answer.
    int last = static_cast<int>(buttons.size()) - 1;
    int pressed;
    if (scripted()) {
        pressed = *scripted();
    } else if (Device::isHeadless()) {
        pressed = last;
    } else {
        pressed = askUser(title, message, buttons);
    }
    Debug::log(
        "Alert '" + title + "' answered " +
        (pressed >= 0 && pressed <= last ? buttons[static_cast<size_t>(pressed)] : "nothing"));
    TaskQueue::main().post([answer = std::move(answer), pressed] {
        if (answer) answer(pressed);
    });
}

void NativeAlert::setScriptedAnswer(std::optional<int> button) {
    scripted() = button;
}

// Returns the live list, so later alerts and clearHistory show through the reference.
const std::vector<NativeAlert::Shown>& NativeAlert::history() {
    return shown();
}

void NativeAlert::clearHistory() {
    shown().clear();
}

}  // namespace zu
