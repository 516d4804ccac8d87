#include "app/slots.h"

namespace kestrava::app {

namespace {
InstanceSlots theSlots;
}

InstanceSlots& instanceSlots() { return theSlots; }

void emptySlots() { theSlots = InstanceSlots{}; }

}  // namespace kestrava::app
