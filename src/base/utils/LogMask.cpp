#include "base/utils/LogMask.h"

namespace zu {

std::string maskedForLog(const Value& secret) {
    if (secret.isNull() || (secret.isString() && secret.asString().empty()))
        return secret.toString();
    return "<set>";
}

}  // namespace zu
