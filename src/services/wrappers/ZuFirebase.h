#pragma once

#include <memory>

namespace zu {

// Starts the cloud platform once; the sign-in, database and push wrappers
// touch it before they use their own service.
class ZuFirebase {
  public:
    static std::shared_ptr<ZuFirebase> instance();
    static void destroyInstance();

    ZuFirebase();
};

}  // namespace zu
