// Everything the engine needs from a backend (headless, SDL, browser), in four small parts.
#pragma once

#include "engine/IAppServices.h"
#include "engine/IClock.h"
#include "engine/IInputSource.h"
#include "engine/IRenderer.h"

class IPlatform : public IClock, public IInputSource, public IRenderer, public IAppServices {};
