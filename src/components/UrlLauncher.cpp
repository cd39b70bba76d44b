#include "components/UrlLauncher.h"

#include "engine/Application.h"

namespace Orin::Core::Components {

void UrlLauncher::Launch() const {
    Application::OpenURL(url);
}

}  // namespace Orin::Core::Components
