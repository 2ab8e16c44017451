// The key tool driven as a script drives it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "vexa_rpc/vexa_key_file.h"
#include "vexa_rpc/vrk.h"

namespace {

// The tool is built next to the tests: <build>/tools/vexa_keytool.
std::string keytool() {
  char self[PATH_MAX] = {0};
  // readlink does not add a terminating null and returns -1 on failure, so the returned length
  // bounds the string, and a failure gives an empty path instead of garbage.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path(self, length > 0 ? static_cast<size_t>(length) : 0);
  // Two cuts at the last slash drop the executable name and then its directory: /b/tests/run
  // becomes /b/tests and then /b, giving /b/tools/vexa_keytool.
  path = path.substr(0, path.rfind('/'));
  return path.substr(0, path.rfind('/')) + "/tools/vexa_keytool";
}

int run(const std::string& arguments) {
  // Stderr is discarded so the refusal cases don't clutter test output; std::system returns a wait
  // status, which is decoded on the next line.
  const int status = std::system((keytool() + " " + arguments + " 2>/dev/null").c_str());
  // A tool killed by a signal yields -1, which matches none of the expected exit codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void load_blob_into(vrk& key, const std::string& path, const char* tag, bool private_key) {
  std::vector<unsigned char> blob;
  // EXPECT rather than ASSERT, so a failed read is reported with its path and the import is still
  // attempted.
  EXPECT_EQ(read_key_file(path, 65536, blob), 1) << path;
  const int length = static_cast<int>(blob.size());
  // Private blobs go through importv2 and public ones through import2, each with the tag the blob
  // was wrapped under.
  EXPECT_EQ(private_key ? key.importv2(blob.data(), length, tag) : key.import2(blob.data(), length, tag), 1) << path;
}

TEST(Keytool, MakesSignsAndWrapsKeysTheClientAccepts) {
  temp_dir dir;
  const std::string authority = dir.file("authority.key");
  const std::string client = dir.file("client.key");
  ASSERT_EQ(run("new Authority auth1 " + authority + " 1024"), 0);
  ASSERT_EQ(run("new Someone someone1 " + client + " 1024"), 0);
  ASSERT_EQ(run("public " + authority + " " + dir.file("authority.pub")), 0);
  // check exits 1 before sign and 0 after it, which shows that sign rewrote the client key file.
  EXPECT_EQ(run("check " + dir.file("authority.pub") + " " + client), 1);
  ASSERT_EQ(run("sign " + authority + " " + client), 0);
  EXPECT_EQ(run("check " + dir.file("authority.pub") + " " + client), 0);
  ASSERT_EQ(run("wrap cltag001 " + client + " " + dir.file("client.blob")), 0);
  ASSERT_EQ(run("wrap autag001 " + dir.file("authority.pub") + " " + dir.file("authority.blob")), 0);

  struct stat info;
  ASSERT_EQ(stat(client.c_str(), &info), 0);
  // Files holding private key material must be readable and writable by the owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(dir.file("client.blob").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  vrk client_key;
  vrk authority_key;
  // Both keys come from wrapped blobs, so this checks wrap output rather than the plain key files.
  load_blob_into(client_key, dir.file("client.blob"), "cltag001", true);
  load_blob_into(authority_key, dir.file("authority.blob"), "autag001", false);
  EXPECT_STREQ(client_key.name(), "Someone");
  EXPECT_TRUE(client_key.vpks(authority_key));

  ASSERT_EQ(run("unwrap cltag001 " + dir.file("client.blob") + " " + dir.file("again.key")), 0);
  // unwrap must give back the signed key file byte for byte.
  EXPECT_EQ(read_file(dir.file("again.key")), read_file(client));
}

TEST(Keytool, RefusesBadInputWithTheRightExitCode) {
  temp_dir dir;
  const std::string key = dir.file("k.key");
  ASSERT_EQ(run("new Someone someone1 " + key + " 1024"), 0);
  write_file(dir.file("junk"), "not a key\n");
  struct refusal {
    std::string arguments;
    int code;
  };
  // A wrong command or word count gives exit code 2; arguments that parse but are rejected give 1.
  const refusal cases[] = {
      {"", 2},
      {"frobnicate a b", 2},
      {"new Someone", 2},
      {"new Some:one id " + dir.file("x.key"), 1},
      {"new Some one id " + dir.file("x.key"), 2},
      {"new Someone id " + dir.file("x.key") + " 512", 1},
      {"sign " + dir.file("junk") + " " + key, 1},
      {"public " + dir.file("missing") + " " + dir.file("x.pub"), 1},
      {"wrap short " + key + " " + dir.file("x.blob"), 1},
      {"wrap tag00001 " + dir.file("junk") + " " + dir.file("x.blob"), 1},
      {"unwrap tag00001 " + dir.file("junk") + " " + dir.file("x.key"), 1},
  };
  for (const refusal& c : cases) EXPECT_EQ(run(c.arguments), c.code) << c.arguments;
  // No refused case may leave x.key or x.blob behind.
  EXPECT_NE(access(dir.file("x.key").c_str(), F_OK), 0);
  EXPECT_NE(access(dir.file("x.blob").c_str(), F_OK), 0);
}

}  // namespace
