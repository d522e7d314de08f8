#include "services/wrappers/ZuFirebase.h"

#include "services/wrappers/SingleInstance.h"
#include "services/sdk/Backends.h"

namespace zu {

std::shared_ptr<ZuFirebase> ZuFirebase::instance() {
    return singleInstance<ZuFirebase>();
}

void ZuFirebase::destroyInstance() {
    instanceSlot<ZuFirebase>().reset();
}

// The desktop platform has no app object to start: choosing the backends is
// all there is to it.
ZuFirebase::ZuFirebase() {
    Backends::current();
}

}  // namespace zu
