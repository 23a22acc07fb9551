// Runs the built `vantor` executable and checks its exit statuses and output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// The environment of this process, passed unchanged to the child so it sees the same variables.
extern char** environ;

namespace vantor {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;  // exit status, or -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A temporary folder of this test's own, removed afterwards.
class TempDir {
 public:
  // mkdtemp replaces the XXXXXX suffix in place and creates a uniquely named folder. If it fails,
  // path_ stays empty, and run_vantor checks for that.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vantor-cli-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  // Errors are ignored so that the destructor never throws.
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  // Copies are forbidden so that no two objects remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs vantor with `args`; its standard output goes to `stdout_target` when one is given.
Outcome run_vantor(const std::vector<std::string>& args, const char* stdout_target = nullptr) {
  // Holds the captured stdout and stderr files, which are read before the folder is removed on
  // return.
  TempDir dir;
  Outcome outcome;
  if (dir.path().empty()) {
    ADD_FAILURE() << "cannot create a temporary folder";
    return outcome;
  }
  const std::string out_path = (dir.path() / "stdout").string();
  const std::string err_path = (dir.path() / "stderr").string();

  // The argv entries point into the buffers of these strings, so words must outlive the spawn
  // call.
  std::vector<std::string> words{VANTOR_CLI_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Stdin comes from /dev/null so the child never waits for input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                   stdout_target != nullptr ? stdout_target : out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno, and it does not search PATH, so
  // the binary path is used as given.
  const int spawn_error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawn_error != 0) {
    ADD_FAILURE() << "cannot start " << argv[0] << ": error " << spawn_error;
    return outcome;
  }
  int wait_status = 0;
  // Retried when a signal interrupts the wait (EINTR); any other error fails the test.
  while (waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid failed";
      return outcome;
    }
  }
  // A child ended by a signal leaves status at -1.
  if (WIFEXITED(wait_status)) outcome.status = WEXITSTATUS(wait_status);
  // When stdout went to a caller-given target, out stays empty.
  if (stdout_target == nullptr) outcome.out = read_file(out_path);
  outcome.err = read_file(err_path);
  return outcome;
}

TEST(VantorBinary, Version) {
  const Outcome r = run_vantor({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "VantorPreview v3.50\n");
  EXPECT_EQ(r.err, "");
}

TEST(VantorBinary, Help) {
  for (const char* word : {"--help", "-h"}) {
    const Outcome r = run_vantor({word});
    EXPECT_EQ(r.status, 0) << word;
    EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "") << word;
  }
}

// With no arguments the program exits with status 2, prints nothing on stdout and writes its usage
// text to stderr.
TEST(VantorBinary, NoArguments) {
  const Outcome r = run_vantor({});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Usage: vantor"), std::string::npos) << r.err;
}

TEST(VantorBinary, UnknownCommand) {
  const Outcome r = run_vantor({"foo"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "vantor: unknown command 'foo' (see 'vantor --help')\n");
}

TEST(VantorBinary, UnknownOption) {
  const Outcome r = run_vantor({"--nope"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "vantor: unknown option '--nope' (see 'vantor --help')\n");
}

// Every write to /dev/full fails, so the version text cannot be written and exit status 1 is
// expected.
TEST(VantorBinary, WriteErrorIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const Outcome r = run_vantor({"--version"}, "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vantor: cannot write the output\n");
}

}  // namespace
}  // namespace vantor
