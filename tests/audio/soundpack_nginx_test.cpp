// The updater against nginx from Debian on loopback, serving a soundpack of
// real Ogg files (Debian's freedesktop sound theme) with a compressed list
// made here. Skipped when nginx or the sounds are not installed (and failed
// instead under the project's test command).
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "audio/remote_manifest_reader.h"
#include "audio/soundpack_update.h"
#include "audio/vexa_http_downloader.h"
#include "audio/vexa_soundpack_updater.h"
#include "core/vexa_file_lock.h"
#include "core/vexa_files.h"
#include "core/vexa_sha256.h"
#include "tests/audio/compressed_text.h"
#include "tests/audio/nginx_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/required_program.h"
#include "tests/support/temp_dir.h"

namespace {

// This is the directory real_sounds.h also reads; SetUp checks only for bell.oga.
constexpr char kSounds[] = "/usr/share/sounds/freedesktop/stereo/";
// The list's name under the pack root; each update run fetches it first.
constexpr char kListName[] = "file_manifest_audio.txt.gz";

// Lowercase hex of the project's SHA-256, the form serve writes into list lines: two digits a
// byte, high half first, 64 digits in all.
std::string sha256_hex(const std::string& bytes) {
  uint8_t digest[32];
  sha256(bytes.data(), bytes.size(), digest);
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : digest) text += {kHex[b >> 4], kHex[b & 15]};
  return text;
}

// Same form through OpenSSL. EVP_sha1 sets length to 20, which gives 40 digits, the form the
// updater treats as a SHA-1.
std::string sha1_hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) text += {kHex[digest[i] >> 4], kHex[digest[i] & 15]};
  return text;
}

// Counts every occurrence, overlapping ones too, since each search resumes one past the last hit.
int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class SoundpackFromNginx : public ::testing::Test {
 protected:
  // Skips the test when nginx or the sounds are missing. nginx serves served.path(), so
  // /soundpack/..., /chunked/soundpack/..., /close/soundpack/... and /slow/soundpack/... all reach
  // the same files.
  void SetUp() override {
    TOLVIK_REQUIRE_PROGRAM(nginx_server::installed(), "nginx is not installed (Debian package nginx-light)");
    TOLVIK_REQUIRE_PROGRAM(access((std::string(kSounds) + "bell.oga").c_str(), R_OK) == 0,
                           "the Ogg files of sound-theme-freedesktop are not installed");
    ASSERT_EQ(mkdir(served.file("soundpack").c_str(), 0755), 0);
    ASSERT_TRUE(nginx.start(served.path())) << nginx.failure();
  }

  // Puts the file on the server and into the list with its true size, or
  // with list_size when given (a file the server has only in part).
  void serve(const std::string& name, const std::string& sound, long long list_size = -1) {
    const std::string bytes = read_file(std::string(kSounds) + sound + ".oga");
    ASSERT_FALSE(bytes.empty()) << sound;
    const std::string path = served.file("soundpack/" + name);
    vexa_recursive_mkdir(path.c_str(), 0755, nullptr);
    write_file(path, bytes);
    pack[name] = bytes;
    // The line is keyed by name, so serving a name again replaces its line, and std::map writes
    // the lines in name order.
    list_lines[name] = sha256_hex(bytes) + " " + std::to_string(list_size < 0 ? bytes.size() : list_size) + " " + name;
  }
  // level: zlib's, 0 (stored) for a list as large as its text.
  void publish(const std::string& extra = "", int level = 9) {
    // The reader skips this comment line.
    std::string list = "# made by the test\n";
    for (const auto& line : list_lines) list += line.second + "\n";
    write_file(served.file(std::string("soundpack/") + kListName),
               compress_text(list + extra, compressed_wrapping::gzip, level));
  }
  int update(const std::string& root = "/soundpack") {
    soundpack_source source;
    source.host = "127.0.0.1";
    source.port = nginx.port();
    source.root = root;
    source.list_name = kListName;
    // The local root needs its trailing slash. update_files returns 1 for a run that completed,
    // even if single files failed, and 0 when the whole update fails.
    soundpack_update run(source, local.path() + "/", nullptr);
    return run.update_files();
  }
  std::string local_file(const std::string& name) { return read_file(local.file(name)); }
  bool local_exists(const std::string& name) { return access(local.file(name).c_str(), F_OK) == 0; }

  // Members are destroyed in reverse order. So nginx stops before the served and local directories
  // are removed, and the log is destroyed last.
  log_capture log{3};
  temp_dir served;
  temp_dir local;
  nginx_server nginx;
  std::map<std::string, std::string> pack;
  std::map<std::string, std::string> list_lines;
};

TEST_F(SoundpackFromNginx, FullUpdateThenNothingThenOnlyTheChangedFile) {
  serve("sounds/bell.ogg", "bell");
  serve("sounds/door.ogg", "dialog-information");
  serve("sounds/sub dir/alarm.ogg", "alarm-clock-elapsed");
  serve("sounds/mine.ogg", "complete");
  publish();
  // mine.ogg is excluded: it is listed and served, yet never fetched.
  write_file(local.file("update_exclude.lst"), "sounds/mine.ogg\n");

  ASSERT_EQ(update(), 1) << log.text();
  for (const char* name : {"sounds/bell.ogg", "sounds/door.ogg", "sounds/sub dir/alarm.ogg"}) {
    EXPECT_EQ(local_file(name), pack[name]) << name;
  }
  EXPECT_FALSE(local_exists("sounds/mine.ogg"));
  EXPECT_TRUE(log.contains("3 files to update."));
  EXPECT_TRUE(log.contains("Skipping file 'sounds/mine.ogg'."));
  EXPECT_TRUE(log.contains("3/3 files successfully updated."));
  EXPECT_TRUE(log.contains("Soundpack   0.0% complete.")) << "the first progress line of a run is shown";
  // The saved manifest holds the door's hash, the first 64 characters of its list line.
  const std::string manifest = local_file("update_manifest.lst");
  EXPECT_NE(manifest.find(list_lines["sounds/door.ogg"].substr(0, 64)), std::string::npos) << manifest;
  EXPECT_EQ(count_of(nginx.requests(), "GET /soundpack/sounds/"), 3) << nginx.requests();
  // The space in the folder name goes out as %20.
  EXPECT_EQ(count_of(nginx.requests(), "sub%20dir/alarm.ogg"), 1);

  EXPECT_EQ(list_directory(local.path()), "sounds update_exclude.lst update_manifest.lst")
      << "no temporary file or folder stays";
  // With the list unchanged, the second run requests only the list, so the file requests stay at 3
  // and the list requests reach 2.
  ASSERT_EQ(update(), 1) << log.text();
  EXPECT_EQ(count_of(nginx.requests(), "GET /soundpack/sounds/"), 3) << "a second run fetches only the list";
  EXPECT_FALSE(local_exists("tmp")) << "not after an update that fetched nothing either";
  EXPECT_EQ(count_of(nginx.requests(), kListName), 2);

  // New content under the same name changes only door.ogg's hash. So the third run fetches that
  // one file again, for 4 file requests in all.
  serve("sounds/door.ogg", "message-new-instant");
  publish();
  ASSERT_EQ(update(), 1) << log.text();
  EXPECT_EQ(local_file("sounds/door.ogg"), pack["sounds/door.ogg"]);
  EXPECT_EQ(count_of(nginx.requests(), "GET /soundpack/sounds/door.ogg"), 2);
  EXPECT_EQ(count_of(nginx.requests(), "GET /soundpack/sounds/"), 4);
  EXPECT_EQ(count_of(nginx.requests(), "mine.ogg"), 0) << "an excluded file is never fetched";
}

TEST_F(SoundpackFromNginx, EveryWayOfSendingABody) {
  serve("sounds/bell.ogg", "bell");
  serve("sounds/big.ogg", "alarm-clock-elapsed");
  publish();
  // nginx really sends them the ways their names say.
  EXPECT_NE(nginx.headers("/soundpack/sounds/big.ogg").find("Content-Length:"), std::string::npos);
  EXPECT_NE(nginx.headers("/chunked/soundpack/sounds/big.ogg").find("Transfer-Encoding: chunked"), std::string::npos);
  const std::string close_headers = nginx.headers("/close/soundpack/sounds/big.ogg");
  EXPECT_EQ(close_headers.find("Transfer-Encoding"), std::string::npos) << close_headers;
  EXPECT_EQ(close_headers.find("Content-Length"), std::string::npos) << close_headers;
  for (const char* root : {"/soundpack", "/chunked/soundpack", "/close/soundpack"}) {
    temp_dir fresh;
    // The fields, in order, are host, port, a flag left false, root and list name.
    soundpack_source source{"127.0.0.1", nginx.port(), false, root, kListName};
    soundpack_update run(source, fresh.path() + "/", nullptr);
    ASSERT_EQ(run.update_files(), 1) << root << "\n" << log.text();
    EXPECT_EQ(run.files_updated(), 2) << root;
    EXPECT_EQ(read_file(fresh.file("sounds/big.ogg")), pack["sounds/big.ogg"]) << root;
  }
  // Each root fetches each file once, into a fresh directory with nothing to compare against.
  EXPECT_EQ(count_of(nginx.requests(), "GET /close/soundpack/sounds/bell.ogg"), 1);
}

TEST_F(SoundpackFromNginx, MissingAndShortFilesNeverReplaceAGoodOne) {
  serve("sounds/bell.ogg", "bell");
  serve("sounds/short.ogg", "complete", 999999);  // the server has less than the list says
  serve("sounds/other.ogg", "bell");
  // other.ogg keeps its true size but a hash no file has, so only the content check can refuse it.
  list_lines["sounds/other.ogg"] = std::string(64, 'c') + " " + std::to_string(pack["sounds/other.ogg"].size()) +
                                   " sounds/other.ogg";  // the right size, another content
  // gone.ogg is listed but never served, so its request fails.
  publish(std::string(64, 'a') + " 100 sounds/gone.ogg\n");
  // An older good copy that the short download must not replace.
  vexa_recursive_mkdir(local.file("sounds/").c_str(), 0700, nullptr);
  write_file(local.file("sounds/short.ogg"), "old but whole");
  // A local manifest entry for the good old copy, with its 13 bytes.
  write_file(local.file("update_manifest.lst"),
             std::string(64, 'b') + " 13 sounds/short.ogg\n");

  ASSERT_EQ(update(), 1) << "single files that fail do not fail the update";
  EXPECT_EQ(local_file("sounds/bell.ogg"), pack["sounds/bell.ogg"]);
  EXPECT_EQ(local_file("sounds/short.ogg"), "old but whole");
  EXPECT_FALSE(local_exists("sounds/gone.ogg"));
  EXPECT_TRUE(log.contains("Unable to update file 'sounds/gone.ogg' - download failed."));
  EXPECT_TRUE(log.contains("Unable to update file 'sounds/short.ogg' - the download does not match the list."));
  EXPECT_TRUE(log.contains("Unable to update file 'sounds/other.ogg' - the download does not match the list."));
  EXPECT_FALSE(local_exists("sounds/other.ogg"));
  // Of the four listed files only bell.ogg is installed, yet the three failures still leave update
  // returning 1.
  EXPECT_TRUE(log.contains("1/4 files successfully updated."));
  EXPECT_FALSE(local_exists("tmp")) << "a download refused after it came leaves nothing behind";
  const std::string manifest = local_file("update_manifest.lst");
  EXPECT_EQ(manifest.find("gone.ogg"), std::string::npos);
  // The old entry stays, written back with its size padded into a column.
  EXPECT_NE(manifest.find(std::string(64, 'b') + "         13 sounds/short.ogg"), std::string::npos) << manifest;
}

// A file the server has longer than its list says is cut off as soon as
// that shows (the announced length, or the bytes themselves when there is
// none), never fetched whole and then refused.
TEST_F(SoundpackFromNginx, AFileLongerThanTheListSaysIsNotFetchedWhole) {
  // Listed at 1000 bytes, the file is served at more than 20000.
  serve("sounds/long.ogg", "alarm-clock-elapsed", 1000);
  publish();
  ASSERT_GT(pack["sounds/long.ogg"].size(), 20000u);
  const struct {
    const char* root;
    std::string report;
  } cases[] = {
      {"/soundpack", "the server announced " + std::to_string(pack["sounds/long.ogg"].size()) +
                         " bytes where at most 1000 were expected."},
      {"/close/soundpack", "more data than expected.  Bailing."},
  };
  // With a length, the download is refused at the headers. Through /close/ there is no length, so
  // it is refused once more than 1000 bytes have arrived.
  for (const auto& c : cases) {
    log.clear();
    temp_dir fresh;
    soundpack_source source{"127.0.0.1", nginx.port(), false, c.root, kListName};
    soundpack_update run(source, fresh.path() + "/", nullptr);
    // The run still returns 1, because only the one file failed, and nothing is left at its path.
    ASSERT_EQ(run.update_files(), 1) << c.root;
    EXPECT_EQ(run.files_updated(), 0) << c.root;
    EXPECT_TRUE(log.contains(c.report)) << c.root << "\n" << log.text();
    EXPECT_TRUE(log.contains("Unable to update file 'sounds/long.ogg' - download failed.")) << c.root;
    EXPECT_FALSE(log.contains("does not match the list")) << c.root << ": it was fetched whole";
    EXPECT_EQ(access(fresh.file("sounds/long.ogg").c_str(), F_OK), -1) << c.root;
  }
}

// A list line that announces 10 GiB is refused: nothing is asked of the
// server for it, and the rest of the pack updates.
TEST_F(SoundpackFromNginx, AListedFileLargerThanASoundFileIsNeverRequested) {
  serve("sounds/bell.ogg", "bell");
  // 10737418240 bytes is 10 GiB, far above kMaxFileBytes.
  serve("sounds/huge.ogg", "complete", 10737418240LL);
  publish();
  ASSERT_EQ(update(), 1) << log.text();
  EXPECT_EQ(local_file("sounds/bell.ogg"), pack["sounds/bell.ogg"]);
  EXPECT_TRUE(log.contains("file 'sounds/huge.ogg' listed with 10737418240 bytes")) << log.text();
  EXPECT_EQ(count_of(nginx.requests(), "huge.ogg"), 0) << nginx.requests();
  EXPECT_FALSE(local_exists("sounds/huge.ogg"));
}

// A SHA-1 in the list (40 hexadecimal digits) is checked as a SHA-256 is:
// a file of the right size and another content is not installed.
TEST_F(SoundpackFromNginx, ASha1FromTheListIsCheckedAgainstTheFile) {
  serve("sounds/good.ogg", "bell");
  serve("sounds/bad.ogg", "complete");
  // good.ogg's line carries its own SHA-1. bad.ogg's line carries good's SHA-1 with bad's true
  // size, so only the digest can tell the two apart.
  list_lines["sounds/good.ogg"] = sha1_hex(pack["sounds/good.ogg"]) + " " +
                                  std::to_string(pack["sounds/good.ogg"].size()) + " sounds/good.ogg";
  list_lines["sounds/bad.ogg"] = sha1_hex(pack["sounds/good.ogg"]) + " " +
                                 std::to_string(pack["sounds/bad.ogg"].size()) + " sounds/bad.ogg";
  publish();
  ASSERT_EQ(update(), 1) << log.text();
  EXPECT_EQ(local_file("sounds/good.ogg"), pack["sounds/good.ogg"]);
  EXPECT_FALSE(local_exists("sounds/bad.ogg"));
  EXPECT_TRUE(log.contains("Unable to update file 'sounds/bad.ogg' - the download does not match the list."));
  EXPECT_TRUE(log.contains("1/2 files successfully updated."));
  const std::string manifest = local_file("update_manifest.lst");
  // The manifest stores the SHA-1 as the list gave it.
  EXPECT_NE(manifest.find(sha1_hex(pack["sounds/good.ogg"]) + " "), std::string::npos) << manifest;
  EXPECT_EQ(manifest.find("bad.ogg"), std::string::npos) << manifest;
}

// The compressed list may be no larger than 16 MiB, however it is sent.
TEST_F(SoundpackFromNginx, AnOversizedListIsRefused) {
  serve("sounds/bell.ogg", "bell");
  std::string filler;
  const std::string line = "# " + std::string(998, 'x') + "\n";
  while (filler.size() <= (size_t{16} << 20)) filler += line;
  // Lines of 1001 bytes are added until the filler passes 16 MiB. Level 0 stores them, so the
  // compressed file is larger than its text, which the assertion below checks.
  publish(filler, 0);
  const long long size = static_cast<long long>(read_file(served.file(std::string("soundpack/") + kListName)).size());
  ASSERT_GT(size, 16 << 20);
  const struct {
    const char* root;
    std::string report;
  } cases[] = {
      {"/soundpack", "the server announced " + std::to_string(size) + " bytes where at most 16777216 were expected."},
      {"/close/soundpack", "more data than expected.  Bailing."},
  };
  // The length case is refused at the headers, and the /close/ case once past 16777216 bytes.
  // Either way the list fails, update returns 0 and no sound is fetched.
  for (const auto& c : cases) {
    log.clear();
    EXPECT_EQ(update(c.root), 0) << c.root;
    EXPECT_TRUE(log.contains(c.report)) << c.root << "\n" << log.text();
    EXPECT_TRUE(log.contains("Error fetching update file 'file_manifest_audio.txt.gz' from remote server"));
    EXPECT_FALSE(local_exists("sounds/bell.ogg"));
  }
}

// nginx sending at 2 KiB a second: the request ends at its deadline, long
// before the list has all come.
TEST_F(SoundpackFromNginx, ASlowServerIsGivenUpAtTheRequestsDeadline) {
  serve("sounds/bell.ogg", "bell");
  std::string filler;
  while (filler.size() < 40000) filler += "# " + std::to_string(filler.size()) + "\n";
  // About 40000 stored bytes at 2048 a second would take some twenty seconds through /slow/.
  publish(filler, 0);
  vexa_http_downloader downloader;
  downloader.set_connection("127.0.0.1", nginx.port(), 0);
  // The 1000 is the request's deadline, which the log reports as 1.0 seconds.
  downloader.set_time_limit(1000, 100000);
  kfu_file_manifest_list remote;
  // The list is fetched directly, without the updater; -1 and an empty list mean the partial list
  // was discarded.
  EXPECT_EQ(http_fetch_remote_manifest_data(downloader, "127.0.0.1", std::string("/slow/soundpack/") + kListName,
                                            &remote),
            -1);
  EXPECT_TRUE(log.contains("the server took longer than the 1.0 seconds the request may take.")) << log.text();
  EXPECT_EQ(remote.count(), 0);
}

TEST_F(SoundpackFromNginx, ListThatNamesAPathOutsideThePackFailsTheUpdate) {
  serve("sounds/bell.ogg", "bell");
  // One unsafe name fails the whole list, so even bell.ogg is not fetched.
  publish(std::string(64, 'a') + " 5 ../escaped.ogg\n");
  EXPECT_EQ(update(), 0);
  EXPECT_TRUE(log.contains("Syntax error in downloaded data - unsafe file name for line:"));
  EXPECT_TRUE(log.contains("Error fetching update file 'file_manifest_audio.txt.gz' from remote server, aborting update."));
  EXPECT_FALSE(local_exists("sounds/bell.ogg"));
  // Nothing was created beside the local directory.
  EXPECT_EQ(access((local.path() + "/../escaped.ogg").c_str(), F_OK), -1);
}

TEST_F(SoundpackFromNginx, NoWritingThroughALinkOutOfThePack) {
  temp_dir elsewhere;
  serve("sounds/bell.ogg", "bell");
  serve("top.ogg", "complete");
  publish();
  // local's sounds folder becomes a link to another directory, where bell.ogg would otherwise
  // land.
  ASSERT_EQ(symlink(elsewhere.path().c_str(), local.file("sounds").c_str()), 0);
  // The run still succeeds. The linked path is refused for that file alone, and top.ogg, outside
  // the link, is installed.
  ASSERT_EQ(update(), 1);
  EXPECT_EQ(list_directory(elsewhere.path()), "");
  EXPECT_TRUE(log.contains("Unable to update file 'sounds/bell.ogg' - its path leaves the soundpack directory."));
  EXPECT_EQ(local_file("top.ogg"), pack["top.ogg"]);
}

TEST_F(SoundpackFromNginx, AManifestThatCannotBeSavedFailsTheUpdateOnly) {
  serve("sounds/bell.ogg", "bell");
  publish();
  // A directory where the manifest goes makes saving it fail. Files fetched before that stay
  // installed.
  ASSERT_EQ(mkdir(local.file("update_manifest.lst").c_str(), 0700), 0);  // no file can be saved there
  EXPECT_EQ(update(), 0);
  EXPECT_TRUE(log.contains("Error - unable to save manifest file.  Bailing out."));
  EXPECT_EQ(local_file("sounds/bell.ogg"), pack["sounds/bell.ogg"]);
}

TEST_F(SoundpackFromNginx, TheUpdaterThreadAndItsLock) {
  serve("sounds/bell.ogg", "bell");
  publish();
  vexa_soundpack_updater updater;
  // Each setter returns 1 when it accepts the value.
  ASSERT_EQ(updater.set_local_soundpack_path(local.path().c_str()), 1);
  ASSERT_EQ(updater.set_remote_host_parameters("127.0.0.1", "soundpack", kListName), 1);
  ASSERT_EQ(updater.set_remote_connection(nginx.port(), false), 1);

  // Another copy of the client holds the lock: this one does nothing.
  const int other = lock_file(local.file("download.lck").c_str());
  ASSERT_NE(other, kVexaInvalidLockHandle);
  EXPECT_EQ(updater.run_once(), vexa_soundpack_updater::kRetrySeconds);
  EXPECT_TRUE(log.contains("Soundpack update already in progress, doing nothing."));
  EXPECT_EQ(nginx.requests(), "");
  // Releasing the lock lets the next round run.
  unlock_file(other);

  // A successful round asks to sleep the refresh delay, which the log shows as 21600 seconds.
  EXPECT_EQ(updater.run_once(), vexa_soundpack_updater::kRefreshSeconds);
  EXPECT_TRUE(log.contains("Soundpack update success, sleeping 21600 seconds."));
  EXPECT_EQ(local_file("sounds/bell.ogg"), pack["sounds/bell.ogg"]);

  // With nginx gone the connection fails, and the round asks for the retry delay.
  nginx.stop();
  EXPECT_EQ(updater.run_once(), vexa_soundpack_updater::kRetrySeconds);
  EXPECT_TRUE(log.contains("Soundpack update failed?  Trying again in ten minutes."));
  EXPECT_FALSE(local_exists("tmp")) << "a failed update leaves no temporary file";
  // Only the real cause: nothing of the list was read.
  EXPECT_TRUE(log.contains("Error in vexa_http_downloader::download(), connect failed."));
  EXPECT_FALSE(log.contains("the compressed list ends early")) << log.text();
}

TEST_F(SoundpackFromNginx, TheThreadUpdatesAndStopsWhenAsked) {
  serve("sounds/bell.ogg", "bell");
  publish();
  vexa_soundpack_updater updater;
  updater.set_local_soundpack_path(local.path().c_str());
  updater.set_remote_host_parameters("127.0.0.1", "/soundpack", kListName);
  updater.set_remote_connection(nginx.port(), false);
  updater.set_delays(10, 600, 21600);
  ASSERT_EQ(updater.start(), 1);
  // A second start is refused, and so is a configuration change while the thread runs; both log an
  // error.
  EXPECT_EQ(updater.start(), 0);
  EXPECT_EQ(updater.set_local_soundpack_path("/elsewhere"), 0);
  EXPECT_TRUE(log.contains("Error in vexa_soundpack_updater::start(), this updater is already running."));
  EXPECT_TRUE(log.contains("Error in vexa_soundpack_updater::set_local_soundpack_path(), cannot change config while "
                           "updater is running."));
  // Polls up to 200 times at 50 ms, ten seconds in all, for the manifest that a finished update
  // leaves.
  for (int i = 0; i < 200 && !local_exists("update_manifest.lst"); ++i) usleep(50000);
  EXPECT_EQ(local_file("sounds/bell.ogg"), pack["sounds/bell.ogg"]);
  updater.stop();  // it sleeps six hours now: the stop must wake it
  EXPECT_FALSE(updater.running());
  // Exactly one round ran before stop.
  EXPECT_EQ(updater.rounds(), 1);
}

}  // namespace
