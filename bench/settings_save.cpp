// The settings file's share of one save: the 18 keys set, then one atomic replace flushed to disk.
// Run in the folder to measure with TMPDIR=<folder>; prints the median and worst.
#include "platform/profile.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main() {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/Lecternix.ini";
    std::vector<double> ms;
    for (int round = 0; round < 20; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        lx::profile::File ini(path);
        ini.setBool("PowerPoint", "InitialInfo", false);
        for (int i = 1; i <= 7; ++i) {
            ini.setInt("PowerPoint", "key" + std::to_string(i), 77 + i);
            ini.setInt("PowerPoint", "Modifiers" + std::to_string(i), 3);
        }
        ini.setInt("PowerPoint", "width", 1188);
        ini.setInt("PowerPoint", "height", 720);
        ini.setInt("PowerPoint", "TrackBar1.Position", round % 10);
        ini.setBool("PowerPoint", "EnableResizingAtStart", true);
        ini.setString("PowerPoint", "Filedir", "/home/user/Documents/Lecternix");
        const bool ok = ini.save();
        if (!ok) {
            std::fprintf(stderr, "write refused in %s\n", path.c_str());
            return 1;
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("settings save (18 keys): median %.1f ms, worst %.1f ms\n", ms[ms.size() / 2], ms.back());
    return 0;
}
