#include "engine/ui/GuiBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/ui/ImmediateGuiSystem.h"

namespace engine {

GuiBehaviour::GuiBehaviour() {
    // Loading checks a template's data on scratch components, also with no engine running;
    // those never draw.
    if (Runtime::HasCurrent()) Runtime::Current().System<ImmediateGuiSystem>().Add(this);
}

GuiBehaviour::~GuiBehaviour() {
    if (!Runtime::HasCurrent()) return;
    if (ImmediateGuiSystem* s = Runtime::Current().FindSystem<ImmediateGuiSystem>())
        s->Remove(this);
}

}  // namespace engine
