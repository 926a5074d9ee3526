#pragma once
// kesto-server as a child process on a free loopback port, and a blocking
// protocol client for it. Every wait has a deadline; nothing sleeps longer
// than the next message takes to come.

#include "core/protocol/message_buffer.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kesto::server::testing {

class ServerProcess {
public:
    // Starts the program with `--listen 127.0.0.1:0` and the given options and
    // waits for the port it reports.
    explicit ServerProcess(const std::vector<std::string>& args);
    ~ServerProcess();

    std::uint16_t Port() const { return port_; }
    int Pid() const { return pid_; }
    // Waits for the program to end by itself; returns its standard output,
    // or nothing when it did not end in time.
    std::optional<std::string> WaitForExit(std::chrono::milliseconds limit);
    // After WaitForExit: the program's exit code, or nothing when a signal
    // ended it.
    std::optional<int> ExitCode() const { return exitCode_; }
    std::vector<std::string> LogLines();

private:
    int pid_ = -1;
    int errFd_ = -1;
    int outFd_ = -1;
    std::uint16_t port_ = 0;
    std::optional<int> exitCode_;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class ProtocolClient {
public:
    explicit ProtocolClient(std::uint16_t port);
    ~ProtocolClient();

    void Send(const protocol::MessageBuffer& m);
    void SendRaw(const std::uint8_t* bytes, std::size_t n);
    // The next whole message, or nothing when none comes within `limit`.
    std::optional<protocol::MessageBuffer> Receive(std::chrono::milliseconds limit);
    // Every message that arrives until the line stays quiet for `quiet`.
    std::vector<protocol::MessageBuffer> Drain(std::chrono::milliseconds quiet);
    void Close();
    bool Open() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::vector<std::uint8_t> buffer_;
};

} // namespace kesto::server::testing
