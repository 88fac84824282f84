#pragma once
// Where the cross-promotion module keeps its files: the cache below the app's
// data folder (relative paths) and the packaged default set.
namespace RidAzuroModule::Logic::Paths {

inline constexpr const char* kFolder = "RidAzuro/";
inline constexpr const char* kAssets = "RidAzuro/Assets/";
// A new set is fetched here and replaces kAssets as a whole once it is complete.
inline constexpr const char* kStaging = "RidAzuro/Staging/";
inline constexpr const char* kInfoConfigName = "appsInfoConfig.json";
inline constexpr const char* kInfoConfig = "RidAzuro/Assets/appsInfoConfig.json";
inline constexpr const char* kDefaultFolder = "DefaultRecApps/";
inline constexpr const char* kDefaultIcons = "DefaultRecApps/Icons/";
inline constexpr const char* kDefaultConfig = "DefaultRecApps/default_rec_apps_config";

}  // namespace RidAzuroModule::Logic::Paths
