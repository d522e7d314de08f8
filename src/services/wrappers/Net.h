#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Acquisition postbacks: one GET per granted rewarded video and per finished
// tournament game. Nothing waits for or checks the reply.
class Net {
  public:
    static const std::string POSTBACK_PATH;  // "/api/v1/postbacks/global/"

    static void sendGETRequest(const std::string& gameId, const std::string& eventName,
                               int32_t score = 0);
};

}  // namespace zu
