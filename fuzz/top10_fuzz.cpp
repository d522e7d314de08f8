// Any bytes as the reply of the global top-10 request: refused with a
// reason, or read into a board in rank order whose numbers the rows can
// print.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/utils/NumberUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/hub/UIPopup_Top10.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    fuzz::scratch();
    const std::string body = fuzz::text(data, size);
    for (const std::string player : {"", "player-1"}) {
        std::string error;
        auto board = UIPopup_Top10::readReply(body, player, &error);
        if (!board) {
            if (error.empty()) std::abort();
            continue;
        }
        if (player.empty() && board->me) std::abort();
        for (size_t i = 0; i < board->entries.size(); ++i) {
            const auto& e = board->entries[i];
            if (i > 0 && e.rank < board->entries[i - 1].rank) std::abort();
            NumberUtils::addComma(e.score);
        }
        if (board->me) {
            NumberUtils::addComma(board->me->rank);
            NumberUtils::addComma(board->me->score);
        }
    }
    return 0;
}
