#pragma once
// The code library our save files name in their library record. Readers
// ignore it; a .NET reader resolves it to the assembly holding the classes.

namespace gb {
inline constexpr const char* kSaveLibraryName = "Gridbeam, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
}  // namespace gb
