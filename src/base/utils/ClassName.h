#pragma once

#include <string>
#include <typeinfo>

namespace zu {

// The readable qualified name of a dynamic type ("zu::MyPlayer"), for log
// lines and object details.
std::string qualifiedClassName(const std::type_info& type);

}  // namespace zu
