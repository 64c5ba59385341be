/*
 * Names the platforms, with "?" for a value outside the enum, and starts AppServices with native
 * file access until SetFileSystem replaces it.
 */
#include "engine/app_services.hpp"

#include "engine/version.hpp"

namespace gb {

const char* PlatformName(Platform p) {
  switch (p) {
    case Platform::Desktop: return "desktop";
    case Platform::Headless: return "headless";
    case Platform::Browser: return "browser";
    case Platform::Android: return "android";
  }
  return "?";
}

AppServices::AppServices() : versionText(kVersionText), files_(std::make_unique<NativeFileSystem>()) {}

}  // namespace gb
