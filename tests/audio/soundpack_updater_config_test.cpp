/*
 * Checks that each vexa_soundpack_updater setter returns 0 and logs an error naming the argument
 * when that argument is a null pointer, and returns 1 once every argument is non-null. All four
 * null calls come before the valid ones on the same updater, so every error line should be in the
 * one captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/vexa_soundpack_updater.h"
#include "tests/support/log_capture.h"

namespace {

TEST(SoundpackUpdaterConfig, NullSettingsAreRefused) {
  log_capture log(1);
  vexa_soundpack_updater updater;
  EXPECT_EQ(updater.set_local_soundpack_path(nullptr), 0);
  EXPECT_EQ(updater.set_remote_host_parameters(nullptr, "/s", "l.gz"), 0);
  EXPECT_EQ(updater.set_remote_host_parameters("h", nullptr, "l.gz"), 0);
  EXPECT_EQ(updater.set_remote_host_parameters("h", "/s", nullptr), 0);
  for (const char* report : {
           "Error in vexa_soundpack_updater::set_local_soundpack_path(), null path.\n",
           "Error in vexa_soundpack_updater::set_remote_host_parameters(), null hostname.\n",
           "Error in vexa_soundpack_updater::set_remote_host_parameters(), null path.\n",
           "Error in vexa_soundpack_updater::set_remote_host_parameters(), null manifest filename.\n",
       }) {
    EXPECT_TRUE(log.contains(report)) << report;
  }
  EXPECT_EQ(updater.set_local_soundpack_path("pack"), 1);
  EXPECT_EQ(updater.set_remote_host_parameters("h", "soundpack", "l.gz"), 1);
}

}  // namespace
