// A fresh folder that stands in for the home folder during one test: $HOME points at it, so the
// program's drive paths (C:\Quorvant\Graph1.qvt) land inside it. Removed with all it holds.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempHome {
public:
    TempHome() {
        const char* old = std::getenv("HOME");
        if (old) oldHome_ = old, hadHome_ = true;
        char pattern[] = "/tmp/qvt-home-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "/tmp";
        setenv("HOME", path_.c_str(), 1);
    }
    ~TempHome() {
        if (hadHome_) setenv("HOME", oldHome_.c_str(), 1);
        else unsetenv("HOME");
        std::error_code ignored;
        if (path_ != "/tmp") std::filesystem::remove_all(path_, ignored);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }

    static std::string contents(const std::string& native) {
        std::ifstream in(native, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void write(const std::string& native, const std::string& bytes) {
        std::ofstream out(native, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The names in the folder of `native` other than its own: what a save left behind.
    static int filesBeside(const std::string& folder) {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) (void)entry, ++count;
        return count;
    }

private:
    std::string path_;
    std::string oldHome_;
    bool hadHome_ = false;
};
