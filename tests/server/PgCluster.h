#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sky::test {

// A throwaway PostgreSQL cluster for one test: initdb into a temporary folder,
// pg_ctl on a free loopback port (trust authentication, superuser "postgres"),
// stopped and removed afterwards. available() is false, with the reason in
// why(), when PostgreSQL is not installed or will not start; tests then skip.
class PgCluster {
 public:
  PgCluster() {
    const std::string bin = "/usr/lib/postgresql/15/bin";
    if (!std::filesystem::exists(bin + "/initdb")) {
      why_ = "PostgreSQL 15 is not installed";
      return;
    }
    char pattern[] = "/tmp/skyway-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
      why_ = "no temporary folder";
      return;
    }
    dir_ = pattern;
    port_ = FreePort();
    // initdb will not run as root: the cluster then belongs to the postgres user.
    std::string as = geteuid() == 0 ? "runuser -u postgres -- " : "";
    if (geteuid() == 0 && std::system(("chown postgres " + dir_).c_str()) != 0) {
      why_ = "cannot hand the folder to the postgres user";
      return;
    }
    const std::string data = dir_ + "/data";
    std::string init = as + bin + "/initdb -D " + data + " -U postgres -A trust > " + dir_ + "/initdb.log 2>&1";
    if (std::system(init.c_str()) != 0) {
      why_ = "initdb failed (see " + dir_ + "/initdb.log)";
      return;
    }
    std::string start = as + bin + "/pg_ctl -D " + data + " -l " + dir_ + "/server.log -w -o \"-p " +
                        std::to_string(port_) + " -k " + dir_ + " -c listen_addresses=127.0.0.1 -c fsync=on\" start > " +
                        dir_ + "/pg_ctl.log 2>&1";
    if (std::system(start.c_str()) != 0) {
      why_ = "pg_ctl start failed";
      return;
    }
    stop_ = as + bin + "/pg_ctl -D " + data + " -m immediate -w stop > /dev/null 2>&1";
    available_ = true;
  }
  ~PgCluster() {
    if (!stop_.empty()) (void)std::system(stop_.c_str());
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  bool available() const { return available_; }
  const std::string& why() const { return why_; }
  std::string url() const { return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/postgres"; }

 private:
  static int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

  bool available_ = false;
  std::string why_;
  std::string dir_;
  std::string stop_;
  int port_ = 0;
};

}  // namespace sky::test
