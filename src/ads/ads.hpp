#pragma once
// The game's one advertising provider, kept by the engine (its service
// locator) for the whole run. Whoever starts the engine installs one; an
// engine without one (the tools, most tests) gets NoAds on first use, so
// every screen can ask without checking.

#include <memory>

#include "ads/advertising.hpp"

namespace gb {

class Engine;

AdProvider& Ads(Engine& engine);
// Installs `provider` (replacing the one before) and returns it.
AdProvider& InstallAds(Engine& engine, std::shared_ptr<AdProvider> provider);

}  // namespace gb
