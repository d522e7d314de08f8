#pragma once

#include <cstdint>

#include "base/core/Value.h"

namespace zu {

class ObjectUtils {
  public:
    // The number of keys of a record; none counts as 0.
    static int32_t countProperties(const RecordPtr& record) {
        return record ? static_cast<int32_t>(record->size()) : 0;
    }
};

}  // namespace zu
