/*
 * Checks that three plugin version readers each return 1.0.0 from the packaged assets, and an
 * empty string plus a log line when the resource cannot be read.
 */
#include "modules/sharing/version_readers.h"
#include "modules/crosspromo/rgm_version.h"

#include <gtest/gtest.h>

#include "platform/files/locations.h"
#include "platform/files/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

TEST(VersionReaders, EachReaderGivesItsPackagedVersionOrLogsThatItIsMissing) {
  const platform::files::Resources packaged(platform::files::findAssetsFolder());
  EXPECT_EQ(RidAzuroModule::Utils::Versioning::RGMVersion::PluginVersion(&packaged), "1.0.0");
  EXPECT_EQ(ShareModule::Utils::Versioning::SkarnVersion::PluginVersion(&packaged), "1.0.0");
  EXPECT_EQ(FacebookNotifications::Utils::Versioning::FBNVersion::PluginVersion(&packaged), "1.0.0");

  const TempFolder empty;
  const platform::files::Resources none(empty.path());
  // Created after the packaged readings, so the lines found below come from the failing ones.
  LogCapture log;
  EXPECT_EQ(RidAzuroModule::Utils::Versioning::RGMVersion::PluginVersion(&none), "");
  EXPECT_EQ(ShareModule::Utils::Versioning::SkarnVersion::PluginVersion(&none), "");
  // A null Resources gives the same answer as a folder without the file; the log line uses the
  // resource's name, VopelNotifVersion, not that of the class.
  EXPECT_EQ(FacebookNotifications::Utils::Versioning::FBNVersion::PluginVersion(nullptr), "");
  EXPECT_TRUE(log.contains("RGMVersion resource is missing."));
  EXPECT_TRUE(log.contains("SkarnVersion resource is missing."));
  EXPECT_TRUE(log.contains("VopelNotifVersion resource is missing."));
}

}  // namespace
