/*
 * Tests vexa_atomic_file, which writes through a temporary file next to the target, and commit()
 * then replaces the target's contents. A forked child that exits without committing leaves the
 * temporary behind, as a crash would. A later save of the same target removes such a leftover but
 * keeps other targets' leftovers and unrelated files. It also never removes the temporary of a
 * save that is still open.
 */
#include "core/vexa_atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

// A save of path that a crash ends half way: its temporary file stays.
void crash_while_saving(const std::string& path) {
  // Flushing every stream before fork keeps buffered output from being written twice, once by each
  // process.
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    vexa_atomic_file file(path.c_str());
    fputs("half written", file.stream());
    fflush(file.stream());
    _exit(0);  // no destructor, no commit: as a crash would leave it
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

int save(const std::string& path, const char* text) {
  vexa_atomic_file file(path.c_str());
  if (!file.stream()) return 0;
  fputs(text, file.stream());
  return file.commit();
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class AtomicFile : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return dir.file(name); }
  // How the names of a target's temporary files begin.
  std::string prefix_of(const char* name) const {
    // temporary_prefix gives a full path; cutting off the directory and its slash leaves the name
    // as it shows in the listing.
    return vexa_atomic_file::temporary_prefix(path(name)).substr(dir.path().size() + 1);
  }
  std::string files() const { return list_directory(dir.path()); }

  temp_dir dir;
};

TEST_F(AtomicFile, ANextSaveRemovesWhatACrashedSaveOfTheSameFileLeft) {
  ASSERT_EQ(save(path("a.cfg"), "first"), 1);
  ASSERT_EQ(save(path("b.cfg"), "other"), 1);
  crash_while_saving(path("a.cfg"));
  crash_while_saving(path("a.cfg"));  // its start removed what the first left
  crash_while_saving(path("b.cfg"));
  // This name matches neither target's prefix, so every save must leave it alone.
  write_file(path(".saving_Ab12Cd"), "of an older version: whose, no one can tell");
  ASSERT_NE(prefix_of("a.cfg"), prefix_of("b.cfg"));
  // After two crashed saves of a.cfg, only one of its temporaries remains.
  ASSERT_EQ(occurrences(files(), prefix_of("a.cfg")), 1u) << files();
  EXPECT_EQ(read_file(path("a.cfg")), "first") << "the crash changed nothing";

  ASSERT_EQ(save(path("a.cfg"), "second"), 1);
  EXPECT_EQ(read_file(path("a.cfg")), "second");
  EXPECT_EQ(occurrences(files(), prefix_of("a.cfg")), 0u) << files();
  EXPECT_EQ(occurrences(files(), prefix_of("b.cfg")), 1u) << "another file's is kept: " << files();

  ASSERT_EQ(save(path("b.cfg"), "other again"), 1);
  EXPECT_EQ(files(), ".saving_Ab12Cd a.cfg b.cfg");
}

TEST_F(AtomicFile, ASaveInProgressIsNeverTakenForAbandoned) {
  ASSERT_EQ(save(path("a.cfg"), "first"), 1);
  vexa_atomic_file slow(path("a.cfg").c_str());
  ASSERT_NE(slow.stream(), nullptr);
  fputs("from the slow writer", slow.stream());
  // A second save of the same file starts and ends meanwhile.
  ASSERT_EQ(save(path("a.cfg"), "from the quick writer"), 1);
  EXPECT_EQ(read_file(path("a.cfg")), "from the quick writer");
  // The quick save left slow's temporary in place, so slow can still commit, and its text replaces
  // the quick save's text.
  ASSERT_EQ(slow.commit(), 1) << "its temporary file is still there";
  EXPECT_EQ(read_file(path("a.cfg")), "from the slow writer");
  EXPECT_EQ(files(), "a.cfg");
}

}  // namespace
