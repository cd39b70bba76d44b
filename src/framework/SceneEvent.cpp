#include "framework/SceneEvent.h"

namespace Orin::Core {

void SceneEvent::Invoke() const {
    bound_.Invoke();
    runtime_.Invoke();
}

}  // namespace Orin::Core
