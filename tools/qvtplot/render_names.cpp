#include "tools/qvtplot/render_names.h"

#include <set>

std::string outputNameOf(const std::string& graphFile) {
    const std::size_t slash = graphFile.find_last_of("/\\");  // either separator, as everywhere in the program
    std::string name = slash == std::string::npos ? graphFile : graphFile.substr(slash + 1);
    const std::size_t length = name.size();
    if (length > 4 && name[length - 4] == '.') {
        std::string suffix = name.substr(length - 3);
        for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (suffix == "qvt") name.resize(length - 4);
    }
    return name;
}

std::optional<std::string> firstRepeatedOutputName(const std::vector<std::string>& graphFiles) {
    std::set<std::string> seen;
    for (const std::string& file : graphFiles) {
        std::string name = outputNameOf(file);
        if (!seen.insert(name).second) return name;
    }
    return std::nullopt;
}

std::string outputPathIn(const std::string& directory, const std::string& graphFile, const char* extension) {
    std::string path = directory;
    if (path.back() != '/' && path.back() != '\\') path += '/';
    return path + outputNameOf(graphFile) + "." + extension;
}
