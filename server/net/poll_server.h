#pragma once
// The network adapter: one thread, poll() over a listening socket and the
// client sockets. It cuts each byte stream into 272-byte messages for the
// engine and writes out what the engine sends; it knows nothing of the game.

#include "server/game/server_engine.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kesto::server {

class PollServer {
public:
    PollServer(ServerEngine& engine, const Clock& clock,
               std::function<void(const std::string&)> log);
    ~PollServer();

    // Binds host:port (port 0 picks a free one). Returns an error text or "".
    std::string Listen(const std::string& host, std::uint16_t port);
    std::uint16_t Port() const { return port_; }

    // Runs until the engine has finished or `stop` becomes true; on a stop the
    // engine tells every client that the table closes before the program ends.
    void Run(const std::atomic<bool>& stop);

private:
    struct Client {
        int fd = -1;
        std::vector<std::uint8_t> in;
        std::vector<std::uint8_t> out;
        std::size_t outSent = 0;
        bool closeAfterFlush = false;
    };

    void Accept();
    void ReadFrom(ConnId id, Client& c);
    bool WriteTo(Client& c); // false when the socket failed
    void Close(ConnId id, const std::string& why, bool tellEngine);
    void Pump(); // engine work and the writes it produced

    ServerEngine& engine_;
    const Clock& clock_;
    std::function<void(const std::string&)> log_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    ConnId nextId_ = 1;
    std::map<ConnId, Client> clients_;
};

} // namespace kesto::server
