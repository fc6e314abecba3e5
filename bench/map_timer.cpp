// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Times programs from exec to their first mapped window, as the X server reports the
// map (MapNotify on the root window), and reads their peak memory (VmHWM) a second
// later. Runs alternate between the programs so that drift hits both alike.
//
//   map_timer RUNS PROGRAM...
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds;
    long peakKiB;
};

long peakMemoryKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

Sample runOnce(xcb_connection_t* connection, const char* program) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Sample sample{-1, -1};
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        free(event);
        if (mapped) {
            sample.milliseconds =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    sample.peakKiB = peakMemoryKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // Drain the unmap and destroy notices of this run.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        free(event);
    }
    return sample;
}

template <typename T> double median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<const char*> programs(argv + 2, argv + argc);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<long>> peaks(programs.size());
    runOnce(connection, programs[0]); // warm the caches; not counted
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Sample s = runOnce(connection, programs[p]);
            times[p].push_back(s.milliseconds);
            peaks[p].push_back(s.peakKiB);
        }
    }
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const double t = median(times[p]);
        const double m = median(peaks[p]);
        std::printf("%-40s median %7.1f ms to map, peak %8.0f KiB", programs[p], t, m);
        if (p > 0) {
            std::printf("   ratio to first: time %.3f, memory %.3f", t / median(times[0]),
                        m / median(peaks[0]));
        }
        std::printf("\n");
    }
    xcb_disconnect(connection);
    return 0;
}
