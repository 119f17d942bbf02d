// Feeds arbitrary text to preprocessInput and extractFunctionText, and drives the four string
// operations with positions and counts taken from the same bytes. What must hold: no crash or
// access out of bounds; extractFunctionText leaves no white space but line feeds and no "{",
// and no "=" when it reports data input; and each string operation writes only inside its
// destination (a heap buffer of exactly destSize bytes, so ASan sees any byte beyond it), always
// terminates it, and gives the text a plain std::string model of the operation gives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "expr/preprocess.h"
#include "expr/string_ops.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "preprocess_fuzz: %s\n", what);
    std::abort();
}

// Takes numbers off the front of the input; zeros once it runs out.
struct ByteReader {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    // Mostly small values near the text, now and then far outside it.
    int position() {
        const std::uint8_t b = byte();
        if (b == 0xff) return 0x7fffffff;
        if (b == 0xfe) return -0x7fffffff - 1;
        if (b >= 0xf0) return -static_cast<int>(b & 0x0f);
        return b;
    }
};

// The model: positions and counts clamped to the text, the result cut to destSize - 1.
std::string clampedPrefix(const std::string& s, std::size_t destSize) { return s.substr(0, destSize - 1); }
std::size_t clampIndex(int n, std::size_t limit) { return n <= 0 ? 0 : std::min<std::size_t>(n, limit); }

std::string modelCopy(const std::string& text, int count, int start) {
    const std::size_t first = clampIndex(start, text.size());
    return text.substr(first, clampIndex(count, text.size() - first));
}
std::string modelDelete(const std::string& text, int count, int position) {
    const std::size_t head = clampIndex(position, text.size());
    return text.substr(0, head) + text.substr(head + clampIndex(count, text.size() - head));
}
std::string modelInsert(const std::string& text, const std::string& insertion, int position) {
    const std::size_t head = clampIndex(position, text.size());
    return text.substr(0, head) + insertion + text.substr(head);
}
int modelFind(const std::string& text, const std::string& pattern, int from) {
    if (from > static_cast<int>(text.size())) return -1;
    const std::size_t found = text.find(pattern, clampIndex(from, text.size()));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

// A destination of exactly destSize bytes; checks the terminator and the model's result.
struct Destination {
    std::size_t size;
    std::unique_ptr<char[]> bytes;
    explicit Destination(std::size_t n) : size(n), bytes(std::make_unique<char[]>(n)) { std::memset(bytes.get(), 'Z', n); }
    void expect(const std::string& model, const char* what) const {
        if (size == 0) return;
        if (std::memchr(bytes.get(), '\0', size) == nullptr) fail(what);
        if (clampedPrefix(model, size) != bytes.get()) fail(what);
    }
};

void checkStringOperations(const std::string& text, ByteReader& in) {
    const std::string insertion = text.substr(0, in.byte() % 16);
    const int a = in.position();
    const int b = in.position();
    const std::size_t destSize = in.byte() % 4 == 0 ? text.size() + insertion.size() + 1 : in.byte();

    const int found = findString(text.c_str(), insertion.c_str(), a);
    if (found != modelFind(text, insertion, a)) fail("findString differs from the model");

    Destination copy(destSize);
    copySubstring(copy.bytes.get(), copy.size, text.c_str(), a, b);
    copy.expect(modelCopy(text, a, b), "copySubstring");

    Destination removed(destSize);
    deleteChars(removed.bytes.get(), removed.size, text.c_str(), a, b);
    removed.expect(modelDelete(text, a, b), "deleteChars");

    Destination inserted(destSize);
    insertString(inserted.bytes.get(), inserted.size, text.c_str(), insertion.c_str(), b);
    inserted.expect(modelInsert(text, insertion, b), "insertString");

    // In place: the destination is the text itself, in a buffer with room for the insertion.
    Destination inPlace(text.size() + insertion.size() + 1);
    std::memcpy(inPlace.bytes.get(), text.c_str(), text.size() + 1);
    deleteChars(inPlace.bytes.get(), inPlace.size, inPlace.bytes.get(), a, b);
    inPlace.expect(modelDelete(text, a, b), "deleteChars in place");
    const std::string afterDelete = inPlace.bytes.get();
    insertString(inPlace.bytes.get(), inPlace.size, inPlace.bytes.get(), insertion.c_str(), a);
    inPlace.expect(modelInsert(afterDelete, insertion, a), "insertString in place");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first bytes steer the string operations; all of it is the text.
    ByteReader numbers{data, size < 8 ? size : 8};
    std::string raw(reinterpret_cast<const char*>(data), size);
    const std::string text = raw.c_str();  // the operations work on NUL-terminated texts

    std::string processed = raw;
    preprocessInput(processed);
    const bool dataInput = extractFunctionText(processed);
    for (char c : processed) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') fail("white space left");
        if (c == '{') fail("brace left");
        if (dataInput && c == '=') fail("data input holds an equals sign");
    }

    std::string compacted = raw;
    extractFunctionText(compacted);

    checkStringOperations(text, numbers);
    return 0;
}
