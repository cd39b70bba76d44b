// Everything the engine needs from a backend (headless, SDL, browser), in five small parts:
// platform/template/ shows a new backend what each asks of it.
#pragma once

#include "engine/IAppServices.h"
#include "engine/IClock.h"
#include "engine/IInputSource.h"
#include "engine/IRenderer.h"
#include "engine/IWindowCommands.h"

class IPlatform : public IClock,
                  public IInputSource,
                  public IRenderer,
                  public IAppServices,
                  public IWindowCommands {};
