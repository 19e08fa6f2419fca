#include "engine/ui/GuiBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/ui/ImmediateGuiSystem.h"

namespace engine {

GuiBehaviour::GuiBehaviour() {
    Runtime::Current().System<ImmediateGuiSystem>().Add(this);
}

GuiBehaviour::~GuiBehaviour() {
    if (!Runtime::HasCurrent()) return;
    if (ImmediateGuiSystem* s = Runtime::Current().FindSystem<ImmediateGuiSystem>())
        s->Remove(this);
}

}  // namespace engine
