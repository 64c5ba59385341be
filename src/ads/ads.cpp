/*
 * Looks up the engine's provider in its service locator, installing a NoAds one the first time
 * none is found.
 */
#include "ads/ads.hpp"

#include "ads/no_ads.hpp"
#include "engine/engine.hpp"

namespace gb {

AdProvider& Ads(Engine& engine) {
  if (AdProvider* p = engine.locator().Find<AdProvider>()) return *p;
  return InstallAds(engine, std::make_shared<NoAds>(engine.notices()));
}

AdProvider& InstallAds(Engine& engine, std::shared_ptr<AdProvider> provider) {
  return engine.locator().Provide<AdProvider>(std::move(provider));
}

}  // namespace gb
