#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zu {

// The platform's two-button alert. With a window it is an SDL message box;
// headless (or when a test scripts an answer) nobody can press a button, so
// the scripted answer is taken. The choice arrives through the main-thread
// task queue, in a later frame, as a native dialog's would.
class NativeAlert {
  public:
    using Answer = std::function<void(int button)>;  // index into buttons

    static void show(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons, Answer answer);

    // The answer every alert gets without asking anyone (headless runs,
    // tests); none restores asking the user. Headless alerts default to the
    // last button.
    static void setScriptedAnswer(std::optional<int> button);
    // Alerts shown so far (title and message), newest last; tests read it.
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
    };
    static const std::vector<Shown>& history();
    static void clearHistory();
};

}  // namespace zu
