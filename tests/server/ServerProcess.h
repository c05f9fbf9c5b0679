#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace sky::test {

// build/skyway-server run by a test on a free loopback port (--port 0; the
// port is read from its first line). Its log goes to a file the test can read.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> extra = {}) {
    char pattern[] = "/tmp/skyway-server-log-XXXXXX";
    int fd = mkstemp(pattern);
    logPath_ = pattern;
    std::vector<std::string> args = {SKYWAY_BUILD_DIR "/skyway-server", "--port", "0"};
    if (std::find(extra.begin(), extra.end(), "--db") == extra.end()) {
      dbPath_ = logPath_ + ".db";  // a throwaway account file, not the one beside the server
      args.insert(args.end(), {"--db", dbPath_});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fd);
    for (int i = 0; i < 500 && port_ == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::istringstream lines(Log());
      for (std::string line; std::getline(lines, line);) {
        size_t colon = line.rfind(':');
        if (line.find("listening on") != std::string::npos && colon != std::string::npos) {
          port_ = std::stoi(line.substr(colon + 1));
        }
      }
    }
  }
  ~ServerProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::remove(logPath_.c_str());
    if (!dbPath_.empty()) {
      for (const char* suffix : {"", "-wal", "-shm"}) std::remove((dbPath_ + suffix).c_str());
    }
  }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& dbPath() const { return dbPath_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Log() const {
    std::ifstream in(logPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Sends the signal and waits (at most ~5 s) for the exit; the exit status, or -1.
  int Signal(int sig) {
    kill(pid_, sig);
    for (int i = 0; i < 500; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  bool exited_ = false;
  std::string logPath_;
  std::string dbPath_;
};

}  // namespace sky::test
