#pragma once
// What the game's source code asks of the pack: the asset names it quotes (printf
// formats included) and the skeleton animations it drives. The pack's checks use it
// to find a name the manifest does not make before a player meets a placeholder.
#include <set>
#include <string>
#include <vector>

namespace assetgen {

// Every string literal that names an asset (.png, .plist, .mp3, .mo3, .mp5, .json, .atlas).
std::set<std::string> quotedAssetNames(const std::string& source);

// True when `name` is what the printf-style `format` (%d, %ld, %02d, %s) can produce.
bool matchesFormat(const std::string& format, const std::string& name);

// True when `name` contains a printf conversion.
bool isFormat(const std::string& name);

// Animation names passed to setAnimation/addAnimation: literals in the argument, or the
// literals a named constant or variable of the same source is initialised with.
std::set<std::string> drivenAnimations(const std::string& source);

}  // namespace assetgen
