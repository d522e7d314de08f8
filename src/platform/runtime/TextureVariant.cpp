/*
 * Holds one variant name for the whole process, ETC1 until set() replaces it.
 */
#include "platform/runtime/TextureVariant.h"

namespace zu {

namespace {
std::string& slot() {
    static std::string variant = TextureVariant::ETC1;
    return variant;
}
}  // namespace

const std::string& TextureVariant::current() {
    return slot();
}

void TextureVariant::set(std::string variant) {
    slot() = std::move(variant);
}

}  // namespace zu
