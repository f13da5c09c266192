// modulesim: the module simulator as a program, for running Gaugewick by hand.
//
//   modulesim [--address 127.0.0.N] [--port P] [--config FILE] [--close-after-reply]
//             [--silent TRANSACTION]... [--silent-from TRANSACTION N]... [--events N]
//
// It serves the module's transactions on 127.0.0.N:P (default 127.0.0.2:8000) until it gets
// SIGINT or SIGTERM, and prints every request it receives. Only loopback addresses are served.
// Start it in the background, then start Gaugewick and connect to the same address, e.g.
//   build/bin/modulesim --address 127.0.0.2 &
//   build/bin/Gaugewick          (Online > Connect, address 127.0.0.2)
// --config names a file sent as the module's running configuration ("readconfig"); --silent
// makes the module ignore a transaction (e.g. --silent testconnection); --silent-from ignores it
// from its N-th request on. SIGUSR1 silences "testconnection" from the next request on, a second
// SIGUSR1 lets it answer again (a module that drops off the network and comes back). Tag values
// that no configuration sets grow with every poll. --events sets how many events the module's
// event log holds (default 36).
#include "ModuleSimulator.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_toggles = 0;
void OnSignal(int)
{
    g_stop = 1;
}
void OnToggle(int)
{
    g_toggles = g_toggles + 1;
}
} // namespace

int main(int argc, char** argv)
{
    std::string address = "127.0.0.2";
    int port = 8000;
    std::string config;
    bool closeAfterReply = false;
    std::vector<std::string> silent;
    std::vector<std::pair<std::string, int>> silentFrom;
    size_t events = 36;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--address" && i + 1 < argc)
            address = argv[++i];
        else if (arg == "--port" && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else if (arg == "--config" && i + 1 < argc)
            config = argv[++i];
        else if (arg == "--silent" && i + 1 < argc)
            silent.push_back(argv[++i]);
        else if (arg == "--silent-from" && i + 2 < argc) {
            silentFrom.emplace_back(argv[i + 1], std::atoi(argv[i + 2]));
            i += 2;
        }
        else if (arg == "--events" && i + 1 < argc)
            events = std::strtoul(argv[++i], nullptr, 10);
        else if (arg == "--close-after-reply")
            closeAfterReply = true;
        else {
            std::fprintf(stderr,
                         "usage: modulesim [--address 127.0.0.N] [--port P] [--config FILE] "
                         "[--close-after-reply] [--silent TRANSACTION]... "
                         "[--silent-from TRANSACTION N]... [--events N]\n");
            return 2;
        }
    }
    ModuleSimulator sim(address, port);
    sim.SetConfiguration(ModuleSimulator::TagConfiguration());
    if (!config.empty()) {
        std::ifstream in(config, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "modulesim: cannot read %s\n", config.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        sim.SetConfiguration(text.str());
    }
    sim.SetEvents(ModuleSimulator::SampleEvents(events));
    sim.SetCloseAfterReply(closeAfterReply);
    for (const std::string& transaction : silent)
        sim.SetReply(transaction, ModuleSimulator::Silence());
    for (const auto& [transaction, n] : silentFrom)
        sim.SilenceFrom(transaction, n);
    sim.SetChangingValues(true);
    if (!sim.Start()) {
        std::fprintf(stderr, "modulesim: cannot listen on %s:%d: %s\n", address.c_str(), port,
                     sim.Error().c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGUSR1, OnToggle);
    int toggles = 0;
    std::printf("modulesim: serving %s:%d\n", address.c_str(), sim.Port());
    std::fflush(stdout);
    size_t shown = 0;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (toggles != g_toggles) {
            toggles = g_toggles;
            bool silenced = toggles % 2 == 1;
            sim.SilenceFrom("testconnection", silenced ? 1 : 0);
            std::printf("modulesim: testconnection %s\n", silenced ? "silent" : "answered again");
        }
        auto requests = sim.Requests();
        for (; shown < requests.size(); ++shown) {
            std::string text = requests[shown].bytes.substr(0, 200);
            for (char& c : text)
                if (static_cast<unsigned char>(c) < 32)
                    c = '.';
            std::printf("[%d] %s\n", requests[shown].connection, text.c_str());
        }
        std::fflush(stdout);
    }
    sim.Stop();
    return 0;
}
