#pragma once
// What the browser test (scripts/web-test) asks the running game: where a
// widget is on the page, so that it can be tapped as a player would, and
// what the screen shows. Browser build only.

namespace gb {

class SdlHost;

void InstallBrowserProbe(SdlHost& host);

}  // namespace gb
